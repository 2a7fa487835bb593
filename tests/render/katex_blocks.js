// Renders every $$ ... $$ block of a Markdown write-up with KaTeX, as a notebook would, and every
// $ ... $ inline in its prose, and fails on the first KaTeX cannot render.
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

// The inline mathematics of the prose between the blocks: each run between
// two dollars that no backslash escapes. A dollar left without its pair is
// one a renderer would take as the start of math, and fails.
function inlines(markdown) {
    const parts = markdown.split(/^\$\$$/m);
    const found = [];
    for (let i = 0; i < parts.length; i += 2) {
        const prose = parts[i];
        let open = -1;
        for (let k = 0; k < prose.length; ++k) {
            if (prose[k] === '\\') {
                ++k;
                continue;
            }
            if (prose[k] !== '$') continue;
            if (open < 0) {
                open = k;
            } else {
                found.push(prose.slice(open + 1, k));
                open = -1;
            }
        }
        if (open >= 0) throw new Error('a $ in the prose is not closed: ' + prose.slice(open, open + 80));
    }
    return found;
}

function main() {
    const file = process.argv[2];
    const text = fs.readFileSync(file, 'utf8');
    inlines(text).forEach((math) => {
        try {
            katex.renderToString(math, { displayMode: false, throwOnError: true, strict: 'error' });
        } catch (error) {
            throw new Error('inline $' + math + '$: ' + error.message);
        }
    });
    const found = blocks(text);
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
