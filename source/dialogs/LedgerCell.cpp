/*
 * Orders ledger cells for sorting. IsBefore picks the field to compare by the kind it is given,
 * not by the cells' own kinds, and turns leaders, ideas and numbered texts into a comparable value
 * first. Equal values answer false both ways, as a sort needs.
 */
#include "dialogs/LedgerCell.h"

#include <cctype>

#include "military/Leader.h"

namespace
{
// Missing idea levels count as 0, the same as a list whose levels add up to 0.
int LedgerIdeaLevelSum(const CLedgerCell& cell)
{
	int sum = 0;
	if (cell.IdeaLevels != nullptr)
		for (const auto& [group, level] : *cell.IdeaLevels)
			sum += level;
	return sum;
}

std::string LedgerLeaderName(const CLedgerCell& cell)
{
	return cell.Leader != nullptr ? cell.Leader->GetName() : std::string();
}
}

int64_t CLedgerCell::LeadingNumber(const std::string& text)
{
	std::size_t at = 0;
	while (at < text.size() && text[at] == ' ')
		++at;
	bool negative = false;
	// At most one sign is taken and digits must follow it directly: "-12 men" gives -12, while "-
	// 5" gives 0.
	if (at < text.size() && (text[at] == '-' || text[at] == '+'))
		negative = text[at++] == '-';
	int64_t value = 0;
	for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at)
	{
		// Digits past what a 64-bit number holds no longer change the order of realistic texts.
		if (value < INT64_MAX / 10 - 9)
			value = value * 10 + (text[at] - '0');
	}
	return negative ? -value : value;
}

bool CLedgerCell::IsBefore(int kind, const CLedgerCell& a, const CLedgerCell& b)
{
	switch (kind)
	{
	case KIND_COUNTRY:
	case KIND_FLAG:
		return a.Country.GetName() < b.Country.GetName();
	case KIND_FLAGS:
		return a.Countries.size() < b.Countries.size();
	case KIND_TEXT:
	case KIND_TEXT_CENTRED:
		return a.Text < b.Text;
	case KIND_NUMBERED_TEXT:
	{
		const int64_t left = LeadingNumber(a.Text);
		const int64_t right = LeadingNumber(b.Text);
		// The number decides first, so "9th" goes before "10th", which plain text order would
		// reverse; equal numbers fall back to the whole text.
		return left != right ? left < right : a.Text < b.Text;
	}
	case KIND_NUMBER:
	case KIND_MONEY:
	case KIND_RATIO:
		return a.Number < b.Number;
	case KIND_BIG_NUMBER:
	case KIND_BIG_MONEY:
	case KIND_BIG_RATIO:
		return a.BigNumber < b.BigNumber;
	case KIND_INTEGER:
	case KIND_ABBREVIATED:
		return a.Integer < b.Integer;
	case KIND_ABBREVIATED_UNSIGNED:
		// Compared as unsigned, a stored -1 is the largest value and goes last.
		return static_cast<unsigned>(a.Integer) < static_cast<unsigned>(b.Integer);
	case KIND_DATE:
	case KIND_PERIOD:
		// A period is ordered by its first date alone.
		return a.Date.GetHours() < b.Date.GetHours();
	case KIND_LEADER:
		return LedgerLeaderName(a) < LedgerLeaderName(b);
	case KIND_IDEAS:
		return LedgerIdeaLevelSum(a) < LedgerIdeaLevelSum(b);
	case KIND_DOMINANCE_TYPE:
		return a.Category < b.Category;
	case KIND_BUILDING:
		return a.BuildingLevel < b.BuildingLevel;
	default:
		return false;
	}
}
