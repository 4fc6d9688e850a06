// Writing finished jobs and keeping the list of them.
#pragma once

#include <string>

#include "vlplatform/printers.h"

namespace platform::printers {

// Writes a job's bytes into `output` (a Linux path), or when that is empty into a new file of
// the spool folder; `path` gets the file written. Answers 1, or SP_OUTOFDISK when the file
// cannot be written (nothing is left of it).
int WriteJobFile(const std::string& bytes, const std::string& output, std::string& path);
void AddSpoolJob(SpoolJob job);
// Counts CancelPrintJobs calls: a document started before the latest one is cancelled.
int CancelGeneration();

}  // namespace platform::printers
