// Renders every $$ ... $$ block of a Markdown write-up with KaTeX, as a notebook would, and
// fails on the first block KaTeX cannot render.
//
// Usage: node katex_blocks.js FILE.md
// Prints "N blocks rendered" and exits 0; otherwise names the block and
// KaTeX's message on standard error and exits 1. A $$ left open, or no
// block at all, fails too: a write-up always has at least the matrix.
'use strict';

const fs = require('fs');
const katex = require('katex');

function blocks(markdown) {
    const parts = markdown.split(/^\$\$$/m);
    if (parts.length % 2 === 0) throw new Error('a $$ block is not closed');
    const found = [];
    for (let i = 1; i < parts.length; i += 2) found.push(parts[i]);
    return found;
}

function main() {
    const file = process.argv[2];
    const found = blocks(fs.readFileSync(file, 'utf8'));
    if (found.length === 0) throw new Error('no $$ block in ' + file);
    found.forEach((math, i) => {
        try {
            katex.renderToString(math, { displayMode: true, throwOnError: true, strict: 'error' });
        } catch (error) {
            throw new Error('block ' + (i + 1) + ' of ' + found.length + ': ' + error.message +
                            '\n' + math.slice(0, 400));
        }
    });
    console.log(found.length + ' blocks rendered');
}

try {
    main();
} catch (error) {
    console.error('katex_blocks: ' + error.message);
    process.exit(1);
}
