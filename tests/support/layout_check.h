#pragma once

#include "print/document.h"

#include <QString>
#include <QStringList>

// What every printed page must hold, whatever its data, checked on the drawn items of a built
// document: no text overlaps another; no line, frame or picture runs through a text; every text
// stays inside its room (its block or cell) and inside the printable page; no word, number or
// date is broken across lines. Texts are measured by their ink (the glyphs' own outlines), so
// what is checked is what a reader sees.
//
// Returns one line per fault ("page 1: "1234,2" and "5" ..."); empty when the document holds.
QStringList layoutProblems(const korvana::Document& doc);

// Where the printable page ends, from each paper edge: what printers can reach.
inline constexpr double kPrintableEdgeMm = 5;
