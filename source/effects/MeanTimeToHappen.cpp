/*
 * Reads a base and a list of modifiers and turns them into a plain weight (GetValue) or a chance
 * per check (GetChance). Both multiply the base by the factors of the modifiers that hold, in the
 * order they were read. GetValue stops at zero, whereas GetChance goes on to evaluate the
 * remaining modifiers.
 */
#include "effects/MeanTimeToHappen.h"

#include "core/Log.h"
#include "effects/MTTHModifier.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <cstdint>

namespace
{
const int DAYS_PER_MONTH = 30;
const int DAYS_PER_YEAR = 365;

void ReadBase(CScriptReader& reader, int& base, int days)
{
	// Reading into a local keeps the previous base when the value is no number. A later base key
	// replaces an earlier one, so "years" and "months" do not add up.
	int count = 0;
	if (reader.ReadInt(count))
		base = static_cast<int>(static_cast<int64_t>(count) * days);
	// A block where a number belongs goes whole.
	reader.SkipValue();
}
}

CMeanTimeToHappen::CMeanTimeToHappen() = default;

CMeanTimeToHappen::~CMeanTimeToHappen() = default;

void CMeanTimeToHappen::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_DAYS:
	case KEYWORD_VALUE:
	case KEYWORD_FACTOR:
		ReadBase(reader, m_Base, 1);
		break;
	case KEYWORD_MONTHS:
		ReadBase(reader, m_Base, DAYS_PER_MONTH);
		break;
	case KEYWORD_YEARS:
		ReadBase(reader, m_Base, DAYS_PER_YEAR);
		break;
	case KEYWORD_MODIFIER:
	{
		if (!reader.GetValue().IsType(TOKEN_OPEN_BRACE))
		{
			reader.ReportMalformed();
			break;
		}
		auto modifier = std::make_unique<CMTTHModifier>();
		modifier->Read(reader);
		m_Modifiers.push_back(std::move(modifier));
		break;
	}
	default:
		CLog("meantimetohappen", __LINE__, LOG_ERROR) << "unknown command '" << reader.GetKey().text
													  << "' for MTTH in file " << reader.GetFileName() << std::endl;
		reader.SkipValue();
		break;
	}
}

CFixedPoint CMeanTimeToHappen::GetValue(CScriptScope& scope) const
{
	CFixedPoint value(m_Base);
	for (const auto& modifier : m_Modifiers)
	{
		if (!modifier->Evaluate(scope))
			continue;
		value *= modifier->GetFactor();
		if (value.GetRaw() == 0)
			return value;
	}
	return value;
}

int CMeanTimeToHappen::GetChance(CScriptScope& scope, int interval) const
{
	CFixedPoint value(m_Base);
	for (const auto& modifier : m_Modifiers)
	{
		// The factor goes through single precision first, as the event pulse has always computed it.
		if (modifier->Evaluate(scope))
			value *= CFixedPoint::FromReal(modifier->GetFactor().ToFloat());
	}
	// This must come before the next test, which would otherwise treat a negative product as
	// certain.
	if (value.GetRaw() < 0 && m_Base > 0)
		return 1;
	// A mean of one day or less, zero included, is certain; this also keeps the divisor below at 1
	// or more.
	if (value.GetRaw() <= 1000)
		return CERTAIN;
	// Part days are dropped. An interval of 30 and a mean of 600 days give 30 * 1000000 / 600 =
	// 50000, or 5 percent per check.
	const int64_t days = value.GetRaw() / 1000;
	const int64_t chance = static_cast<int64_t>(interval) * CERTAIN / days;
	if (chance > CERTAIN)
		return CERTAIN;
	// A quotient that rounds down to 0 still leaves one chance in a million.
	if (chance <= 0)
		return 1;
	return static_cast<int>(chance);
}
