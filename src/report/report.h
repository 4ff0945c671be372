// The whole appraisal in memory: fixed named arrays and single values, each element with a fixed
// meaning by array and index. Numbers are single precision; codes are small whole numbers held as
// numbers, 0 meaning not answered. Two-dimensional arrays are [row][column].
#pragma once

#include <array>
#include <string>

namespace vedo {

template <std::size_t N>
using Texts = std::array<std::string, N>;
template <std::size_t N>
using Numbers = std::array<float, N>;
template <std::size_t Rows, std::size_t Columns>
using TextGrid = std::array<std::array<std::string, Columns>, Rows>;
template <std::size_t Rows, std::size_t Columns>
using NumberGrid = std::array<std::array<float, Columns>, Rows>;

struct Report {
    // Lender and subject (A); neighbourhood ranges (C); the picker's working copy; cost figures.
    Texts<19> SubjectText{};
    Texts<19> NeighborhoodText{};
    Numbers<19> CodeScratch{};
    Numbers<19> CostFigure{};
    // Measurement and cost comments (R, S), general comments (Q), ratings (P, D), car storage (O).
    Texts<27> CostComment{};
    Texts<29> GeneralComment{};
    Texts<15> SpareTextA{};
    Numbers<15> PropertyRating{};
    Numbers<15> NeighborhoodRating{};
    Numbers<15> SpareNumberA{};
    Numbers<15> CarStorageCode{};
    // Improvements grid (I), element r of column c's array is row r.
    Texts<11> ImprovementColumn1{};
    Texts<11> ImprovementColumn2{};
    Texts<11> ImprovementColumn3{};
    Texts<11> ImprovementColumn4{};
    Texts<11> ImprovementColumn5{};
    // Room list (J): level 0 basement, 1..3; columns 1..12.
    TextGrid<4, 13> RoomGrid{};
    // Interior (K), heating and cooling (L), land use (C), kitchen (M), attic (N).
    Texts<11> InteriorFinish{};
    Texts<11> HeatingCooling{};
    Texts<11> LandUseText{};
    Numbers<11> KitchenCode{};
    Numbers<11> AtticCode{};
    // Comments and the small market and cost arrays.
    Texts<11> SiteComment{};
    Texts<11> NeighborhoodComment{};
    Texts<5> CompText{};
    Texts<5> MarketComment{};
    Texts<5> ConditionText{};
    Texts<5> ReconciliationText{};
    Numbers<5> DwellingRate{};
    Numbers<5> DwellingArea{};
    Numbers<5> CompPrice{};
    Numbers<5> CompFigure{};
    Numbers<5> CompAdjustedValue{};
    Numbers<11> CompNetAdjustment{};
    // Neighbourhood codes (B), site improvement codes (G).
    Numbers<13> NeighborhoodCode{};
    Numbers<39> SiteImprovementCode{};
    Numbers<30> SpareNumberB{};
    // Market grid (T): subject column, comparables [row 0..26][column 0..4]; site texts (F, G).
    Texts<27> SubjectMarketColumn{};
    Texts<27> SiteText{};
    TextGrid<27, 5> CompMarketText{};
    NumberGrid<27, 5> CompAdjustment{};

    // Single values.
    float PropertyRightsCode = 0;  // 0: no real report in memory
    std::string FinishedRooms, FinishedBedrooms, FinishedBaths, FinishedArea;
    float CarCount = 0;
    std::string CarStorageCondition;
    std::string FhaVaConforms, FhaVaExplanation1, FhaVaExplanation2;
    std::string WarrantyAnswer, WarrantyProgram, WarrantyExpires;
    float IndicatedMarketValue = 0;
    std::string EstimatedValueText;
    float EconomicRent = 0, GrossRentMultiplier = 0, IncomeValue = 0;
    float RequirementCode = 0;
    std::string AppraisalDate;
    float InstructionsChoice = 0;
    std::string SpareText;

    // The improvements grid column c (1..5) as an array.
    Texts<11>& ImprovementColumn(int c);
    const Texts<11>& ImprovementColumn(int c) const;

    friend bool operator==(const Report&, const Report&) = default;
};

inline Texts<11>& Report::ImprovementColumn(int c) {
    switch (c) {
        case 1:
            return ImprovementColumn1;
        case 2:
            return ImprovementColumn2;
        case 3:
            return ImprovementColumn3;
        case 4:
            return ImprovementColumn4;
        default:
            return ImprovementColumn5;
    }
}
inline const Texts<11>& Report::ImprovementColumn(int c) const {
    return const_cast<Report*>(this)->ImprovementColumn(c);
}

}  // namespace vedo
