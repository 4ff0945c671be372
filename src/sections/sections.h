// The section screens A to Y. Each draws its screen, takes its entries and returns where control
// goes next (the selector's "next" entry, or the main menu after Y).
#pragma once

#include "program/program.h"
#include "ui/destination.h"

namespace vedo {

Destination SectionA(Program& p);  // lender and subject
Destination SectionB(Program& p);  // neighbourhood codes
Destination SectionC(Program& p);  // present land use, price and age ranges
Destination SectionD(Program& p);  // neighbourhood rating
Destination SectionE(Program& p);  // neighbourhood comments
Destination SectionF(Program& p);  // site data
Destination SectionG(Program& p);  // site improvements
Destination SectionH(Program& p);  // site comments
Destination SectionI(Program& p);  // improvements grid
Destination SectionJ(Program& p);  // room list
Destination SectionK(Program& p);  // interior finish
Destination SectionL(Program& p);  // heating and cooling
Destination SectionM(Program& p);  // kitchen equipment
Destination SectionN(Program& p);  // attic
Destination SectionO(Program& p);  // car storage
Destination SectionP(Program& p);  // property rating
Destination SectionQ(Program& p);  // comments
Destination SectionR(Program& p);  // measurements and cost approach comments, FHA/VA
Destination SectionS(Program& p);  // cost approach
Destination SectionT(Program& p);  // market data
Destination SectionU(Program& p);  // market data comments
Destination SectionV(Program& p);  // income approach
Destination SectionW(Program& p);  // requirements
Destination SectionX(Program& p);  // comments and conditions, reconciliation
Destination SectionY(Program& p);  // date of appraisal

// The screen of section n (1 = A .. 25 = Y).
Destination RunSection(Program& p, int n);

}  // namespace vedo
