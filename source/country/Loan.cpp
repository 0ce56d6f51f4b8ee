/*
 * Builds a loan, saves and loads it, and works out a month's interest. A new loan counts its due
 * date from the game's current day and registers at once when asked to. A loaded one starts empty
 * and registers when its id block has been read.
 */
#include "country/Loan.h"

#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "rules/DataFile.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <cstdint>

CLoan::CLoan() = default;

CLoan::CLoan(const CCountryTag& lender, const CIdPair& id, CFixedPoint interest, int amount, int months, bool newId)
	: m_Lender(lender)
	, m_Interest(interest)
	, m_Amount(amount)
	, m_ExpiryDate(CGameState::GetInstance()->GetDate())
{
	m_ExpiryDate.AddMonths(months);
	if (newId)
		Create(id);
}

void CLoan::WriteMembers(CScriptWriter& writer) const
{
	CId::WriteMembers(writer);
	writer.WriteString(KEYWORD_LENDER, m_Lender.GetLetters());
	writer.WriteFixedPoint(KEYWORD_INTEREST, m_Interest);
	writer.WriteInt(KEYWORD_AMOUNT, m_Amount);
	writer.WriteString(KEYWORD_EXPIRY_DATE, m_ExpiryDate.ToString());
}

void CLoan::ReadMember(CScriptReader& reader, int keyword)
{
	// The id is itself a block, so it has to get past this check to reach the base class below.
	if (keyword != KEYWORD_ID && SkipBlockValue(reader))
		return;
	switch (keyword)
	{
	case KEYWORD_INTEREST:
		reader.ReadFixedPoint(m_Interest);
		break;
	case KEYWORD_AMOUNT:
		reader.ReadInt(m_Amount);
		break;
	case KEYWORD_LENDER:
		m_Lender = CountryDatabase::GetInstance()->FindValidTag(reader.GetValue().text);
		break;
	case KEYWORD_EXPIRY_DATE:
		reader.ReadDate(m_ExpiryDate);
		break;
	default:
		CId::ReadMember(reader, keyword);
		if (keyword == KEYWORD_ID && !GetPair().IsNull())
			Create(GetPair());
		break;
	}
}

bool CLoan::IsBankLoan() const
{
	return m_Lender.GetIndex() == 0 || m_Lender.HasInvalidLetters();
}

// The product is taken in 64 bits so that a large amount cannot overflow before the division,
// which drops the remainder: 200 at 4.000 percent gives 200 x 4000 / 1200 = 666, or 0.666 a month.
CFixedPoint CLoan::GetMonthlyInterest() const
{
	// The amount is whole money units and the interest counts in thousandths: the raw result is their product / 1200.
	const std::int64_t raw = std::int64_t{m_Amount} * m_Interest.GetRaw() / 1200;
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(raw));
}
