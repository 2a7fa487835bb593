// The records of a calculation laid out in a write-up: the source matrix, the working, the
// results, the check of the person's answers.
//
// Each function lays out one record in whichever format the Writeup was
// made for, and computes nothing: what it shows is what the record holds.
// A new record (another method's working, a check of the person's own
// answer) gets a function of its own here.
#pragma once

#include <optional>

#include "exact/check.hpp"
#include "exact/matrix.hpp"
#include "exact/steps.hpp"
#include "present/check_layout.hpp"
#include "present/writeup.hpp"

namespace present {

// The section of the `number`th matrix of the run (from 1): its heading and A.
void writeSource(Writeup& doc, int number, const exact::Matrix& m);

// The working by cofactors along the line the record was expanded along,
// or by row operations.
void writeCofactorSteps(Writeup& doc, const exact::CofactorSteps& steps);
void writeRowSteps(Writeup& doc, const exact::RowSteps& steps);

// The determinant of a 3x3 matrix by Sarrus's rule: the matrix with its
// first two columns written again to the right of a rule, the six products
// with their signs, their values and their sum.
void writeSarrus(Writeup& doc, const exact::SarrusSteps& steps);

// The sentence said in place of Sarrus's rule at any order but 3, before
// the working by cofactors.
void writeSarrusElsewhere(Writeup& doc, int order);

// After a determinant by Sarrus's rule, for the inverse: every cofactor of
// a record made for it, row by row, and the cofactor matrix; nothing for a
// record of the determinant alone.
void writeSarrusCofactors(Writeup& doc, const exact::CofactorSteps& steps);

// The results: det A and, when `wanted` is the inverse, adj(A) and A^{-1}
// or that there is none.
void writeResults(Writeup& doc, const exact::Solution& result, exact::Wanted wanted);

// The check of the person's answers, as a part of its own: a verdict per
// answer, the wrong entries with the right values beside the person's, the
// slip, and the working of the entries the check chose, laid out from
// `steps`, the working it was made against. Nothing when every answer was
// skipped.
void writeCheck(Writeup& doc, const exact::Check& check, const exact::CofactorSteps& steps,
                const checks::Context& context = {});

}  // namespace present
