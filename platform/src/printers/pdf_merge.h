// Joins PDFs that cairo wrote, each holding some of a job's pages, into one document: the
// objects of every part renumbered into one numbering, one page tree with the pages in the
// job's order, the first part's catalog and document information.
#pragma once

#include <string>
#include <vector>

namespace platform::printers {

// `parts` hold the PDFs; `owner[i]` is the part that holds the job's page i (each part holds
// its pages in job order). False, and `out` untouched, when a part is not a PDF of the form
// cairo writes or its pages do not match `owner`.
bool MergePdfParts(const std::vector<const std::string*>& parts, const std::vector<int>& owner,
                   std::string& out);

}  // namespace platform::printers
