// Short coloured number texts of panels and tooltips: percentages, signed changes, abbreviated
// large numbers and value/limit pairs. Colours are written as 0xA7 and a letter, ended by 0xA7 "!".
#pragma once

#include <string>

class CFixedPoint;

// A good flag says whether a positive value is good (green) or bad (red). Decimals are cut, never rounded.
std::string FormatPercent(CFixedPoint value, int decimals);
std::string FormatSignedPercentColoured(CFixedPoint value, int decimals, bool positiveIsGood);
std::string FormatPercentColoured(CFixedPoint value, int decimals, bool positiveIsGood);
std::string FormatSignedValueColoured(CFixedPoint value, int decimals, bool positiveIsGood);
std::string FormatValueColoured(CFixedPoint value, int decimals, bool positiveIsGood);
// The value is already in percent.
std::string FormatPercentValueColoured(CFixedPoint value, int decimals, bool positiveIsGood);
// Zero takes the colour of a negative value.
std::string FormatValueColouredNoZero(CFixedPoint value, int decimals, bool positiveIsGood);
std::string FormatIntSignedPercentColoured(int value, bool positiveIsGood);
std::string FormatIntPercentColoured(int value, bool positiveIsGood);
std::string FormatIntSignedColoured(int value, bool positiveIsGood);
std::string FormatIntColoured(int value, bool positiveIsGood);
// Zero takes the colour of a negative value; the second argument is not used.
std::string FormatIntColouredNoZero(int value, int unused, bool positiveIsGood);
// Red at 0, green at exactly 1, yellow in between.
std::string FormatFractionPercent(CFixedPoint fraction, int decimals);

// 1234 with two decimals gives "1.23k"; "M" from a million, "G" from a billion; decimals 0 to 4.
std::string FormatAbbreviatedNumber(int value, int decimals);
std::string FormatAbbreviatedUnsigned(unsigned value, int decimals);
// As FormatAbbreviatedNumber, with "+" in front of a positive value.
std::string FormatAbbreviatedSigned(int value, int decimals);
// Below 1000 the value with its decimals, from 1000 on the abbreviated integer part.
std::string FormatFixedPointAbbreviated(CFixedPoint value, int decimals);
// Two decimals, the unit text in front of the suffix; coloured red or green by sign when
// colourBySign is set, otherwise with the given colour text.
std::string FormatAbbreviatedColoured(int value, const std::string& colour, const std::string& unit, bool colourBySign);
// Every digit below a million, then millions ("1.23M") or billions ("G") with two decimals.
std::string FormatMillions(int value);
// Every digit below a million, then thousands with "M" ("1234.56M" for 1,234,567) or, from a thousand million,
// millions with "G", each with two decimals cut off.
std::string IntToShortText(int value);

// "current/limit": the current value green while within the limit (red when over it, the
// colours swapped when withinIsGood is clear), the limit yellow.
std::string FormatIntRatioColoured(int current, int limit, bool withinIsGood);
std::string FormatFixedRatioColoured(CFixedPoint current, CFixedPoint limit, bool withinIsGood, int decimals);
std::string ColouredFixedPoint(CFixedPoint value, char colour, int decimals);
std::string ColouredInt(int value, char colour);
