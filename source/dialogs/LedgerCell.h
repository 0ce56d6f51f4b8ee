// One value of a ledger table: a box's cell provider sets its kind and the fields that kind uses, the spreadsheet
// writes it by kind and the row order compares two of them by kind.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Date.h"
#include "country/CountryTag.h"
#include "graphics/Color.h"

class CIdeaGroup;
class CLeader;

class CLedgerCell
{
public:
	enum EKind
	{
		KIND_COUNTRY = 0,
		KIND_FLAG = 1,
		KIND_FLAGS = 2,
		KIND_TEXT = 3,
		KIND_TEXT_CENTRED = 4,
		KIND_NUMBERED_TEXT = 5,
		KIND_NUMBER = 6,
		KIND_MONEY = 7,
		KIND_RATIO = 8,
		KIND_BIG_NUMBER = 9,
		KIND_BIG_MONEY = 10,
		KIND_BIG_RATIO = 11,
		KIND_INTEGER = 12,
		KIND_ABBREVIATED = 13,
		KIND_ABBREVIATED_UNSIGNED = 14,
		KIND_DATE = 15,
		KIND_PERIOD = 16,
		KIND_LEADER = 17,
		KIND_IDEAS = 18,
		KIND_DOMINANCE_TYPE = 19,
		KIND_BUILDING = 20,
		KIND_EMPTY = 21,
	};
	using SIdeaLevels = std::vector<std::pair<const CIdeaGroup*, int>>;

	// Whether a rule kind is one of the numbers the spreadsheet aligns right (6 to 14).
	static bool IsRightAligned(int kind) { return kind >= KIND_NUMBER && kind <= KIND_ABBREVIATED_UNSIGNED; }
	// The whole number a text starts with: spaces skipped, an optional sign, decimal digits; 0 without digits.
	static int64_t LeadingNumber(const std::string& text);
	// Whether a goes before b in ascending order by the rule of the kind; never for a kind past 20.
	static bool IsBefore(int kind, const CLedgerCell& a, const CLedgerCell& b);

	int Kind = KIND_EMPTY;
	int Decimals = 0;
	CColor Colour{1.0f, 1.0f, 1.0f, 1.0f};
	std::string Text;
	CCountryTag Country;
	std::vector<CCountryTag> Countries;
	int Number = 0;
	int64_t BigNumber = 0;
	int Integer = 0;
	int BuildingIndex = 0;
	int BuildingLevel = 0;
	CDate Date = CDate::FromString("1.1.1");
	CDate Date2 = CDate::FromString("1.1.1");
	const CLeader* Leader = nullptr;
	const SIdeaLevels* IdeaLevels = nullptr;
	int Category = 2;
	int SortKind = KIND_EMPTY;
	int SecondarySortKind = KIND_EMPTY;
};
