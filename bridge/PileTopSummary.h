#pragma once
// The pile-top force summary of a calculated bridge: per support the largest and smallest pile-top
// force of each load combination of the rules of the project's design code (code 0, and code 2 by
// the same rules: the standard and both seismic combinations; code 1: the four French limit states
// beside the two Chinese combinations of the pile length, with the bearings and the seismic
// parameters). A support whose run gave
// no usable values (an empty entry of m_APSummary) shows "失败" in its value cells, and a line after
// the table names it. CENTbridge::WriteSummaryOutputs makes the files; this writes the content.
class CENTbridge;
class CMS_Word;
class CUnicodeTextFile;

// Writes the summary into the open text file (tables aligned by code-page-936 widths) or into the
// open Word document (tables built cell by cell and merged); the caller passes one of them.
void WritePileTopSummary(const CENTbridge& bridge, CUnicodeTextFile* file, CMS_Word* word);
