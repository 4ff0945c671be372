// Reports for the report-file tests: one that fills every element of the file with a distinct
// value, random ones, and the list of the file's elements as the block table gives them.
#pragma once

#include <functional>
#include <random>
#include <string>

#include "report/report.h"

namespace vedo::test {

// Every text and number that the report file holds, in no particular order; `quoted` tells the
// texts that the file puts between double quotes.
void ForEachFileText(Report& r, const std::function<void(std::string&, bool quoted)>& f);
void ForEachFileNumber(Report& r, const std::function<void(float&)>& f);

// Every element of the report, in the file or not, set to a random value.
void FillEverything(Report& r, std::mt19937& rng);

// A report whose file elements all differ from one another: texts name their array and index,
// numbers run through negatives, fractions, large values and an exponent.
Report FullReport();

// A random text that keeps the format's rules: for a bare item no comma, no blank or double quote
// in front; for a quoted item no double quote.
std::string SafeText(std::mt19937& rng, bool quoted);
// A random text of any bytes a line entry or a foreign file could bring, line ends included.
std::string HostileText(std::mt19937& rng);
// A random number of the kinds a report holds that the file's seven digits carry exactly: codes,
// whole amounts and short fractions.
float SafeNumber(std::mt19937& rng);

}  // namespace vedo::test
