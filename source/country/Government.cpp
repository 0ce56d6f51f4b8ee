/*
 * Reads one form of government from script and answers what it costs to change to it, how
 * efficient it is and how it is named. Conversions take two steps, because a block may name a
 * government that is read later: ReadMember keeps pairs of name and value, and ResolveConversions
 * turns them into a vector indexed by government once the database is filled. Until then
 * GetConversionValue gives 0 and no change counts as allowed. Names and ruler titles share
 * GetVariant and FindVariant, which try the most specific localisation key first.
 */
#include "country/Government.h"

#include "core/Log.h"
#include "country/Country.h"
#include "country/CountryTag.h"
#include "country/GovernmentDatabase.h"
#include "rules/Culture.h"
#include "rules/CultureGroup.h"
#include "rules/DataFile.h"
#include "rules/Localise.h"
#include "script/KeywordRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/TextColour.h"

#include <algorithm>

namespace
{
// The administrative base of every government: eight a month over a year.
constexpr CFixedPoint ADM_EFFICIENCY_BASE = CFixedPoint(8 * 12);
constexpr int FULL_PROVINCES = 10;

// Reads the "name = value" statements of an "allowed_conversion" block.
class CConversionReader : public CPersistent
{
public:
	explicit CConversionReader(std::vector<std::pair<std::string, CFixedPoint>>& conversions) : m_Conversions(conversions) {}

	// The keys here are names of governments, so the keyword is ignored and the key's text is
	// kept.
	void ReadMember(CScriptReader& reader, int) override
	{
		if (SkipBlockValue(reader))
			return;
		CFixedPoint value;
		if (reader.ReadFixedPoint(value))
			m_Conversions.emplace_back(reader.GetKey().text, value);
	}
	void PostRead() override {}

private:
	std::vector<std::pair<std::string, CFixedPoint>>& m_Conversions;
};
}

CGovernment::CGovernment(const std::string& name, int index)
	: CNamedModifier(name)
	, m_Keyword(RegisterDynamicKeyword(name, true))
	, m_Index(index)
{
}

void CGovernment::ReadMember(CScriptReader& reader, int keyword)
{
	// The flag cases only choose a member and leave the one read to the end of the function; the
	// other cases return before it, so the pointer is set whenever it is used.
	bool* flag = nullptr;
	switch (keyword)
	{
	case KEYWORD_ALLOWED_CONVERSION:
		return ReadConversions(reader);
	case KEYWORD_ADM_EFFICIENCY:
		if (!SkipBlockValue(reader))
			reader.ReadFixedPoint(m_AdmEfficiency);
		return;
	case KEYWORD_DURATION:
		if (!SkipBlockValue(reader))
			reader.ReadInt(m_Duration);
		return;
	case KEYWORD_REPUBLICAN_NAME:
		flag = &m_RepublicanName;
		break;
	case KEYWORD_MONARCHY:
		flag = &m_Monarchy;
		break;
	case KEYWORD_REPUBLIC:
		flag = &m_Republic;
		break;
	case KEYWORD_MAJOR:
		flag = &m_Major;
		break;
	case KEYWORD_VALID_FOR_NEW_COUNTRY:
		flag = &m_ValidForNewCountry;
		break;
	case KEYWORD_MERCANTILE_DIPLOMACY:
		flag = &m_MercantileDiplomacy;
		break;
	default:
		return CNamedModifier::ReadMember(reader, keyword);
	}
	// Anything but "yes" clears the flag, which is how a script turns off m_ValidForNewCountry,
	// true from the start.
	if (!SkipBlockValue(reader))
		*flag = reader.GetValue().type == KEYWORD_YES;
}

void CGovernment::ReadConversions(CScriptReader& reader)
{
	CConversionReader conversions(m_ConversionsRead);
	reader.ReadObject(conversions);
}

void CGovernment::ResolveConversions(const GovernmentDatabase& database)
{
	// Starts from 0 for each government, so one that the block does not name is not an allowed
	// change.
	m_ConversionValues.assign(static_cast<std::size_t>(database.GetCount()), CFixedPoint());
	for (const auto& [name, value] : m_ConversionsRead)
	{
		const CGovernment* other = database.GetGovernment(name);
		if (other == nullptr)
		{
			CLog("government", __LINE__, LOG_ERROR) << "Unknown government ==>'" << name
													<< "'<==  as allowed conversion for." << GetLocalisedName() << std::endl;
			continue;
		}
		// When a name is listed twice, the later value replaces the earlier.
		m_ConversionValues[other->GetIndex()] = value;
	}
}

CFixedPoint CGovernment::GetConversionValue(const CGovernment& other) const
{
	const auto index = static_cast<std::size_t>(other.GetIndex());
	return index < m_ConversionValues.size() ? m_ConversionValues[index] : CFixedPoint();
}

CFixedPoint CGovernment::GetCost(const CCountryTag& country) const
{
	const CCountry* owner = country.GetCountry();
	// A missing country or government leaves this null, and the full 100 is charged.
	const CGovernment* current = owner != nullptr ? owner->GetGovernment() : nullptr;
	if (current == this)
		return CFixedPoint();
	// The current government's table is asked about this one, not the other way round. A value of
	// 0.75 costs (1 - 0.75) x 100 = 25; 1.5 is clamped to 1 and costs nothing, and a negative
	// value costs 100.
	const CFixedPoint allowed =
		current != nullptr ? std::clamp(current->GetConversionValue(*this), CFixedPoint(), CFixedPoint(1)) : CFixedPoint();
	return (CFixedPoint(1) - allowed) * CFixedPoint(100);
}

int CGovernment::GetLegalConversionCount() const
{
	return static_cast<int>(std::count_if(m_ConversionValues.begin(), m_ConversionValues.end(),
		[](CFixedPoint value) { return value != CFixedPoint(); }));
}

CFixedPoint CGovernment::GetAdmEfficiencyEffect(const CCountryTag& country) const
{
	const CCountry* owner = country.IsValid() ? country.GetCountry() : nullptr;
	// An invalid tag counts as no provinces, which still leaves the base: 96 x the efficiency /
	// 12.
	return GetAdmEfficiencyEffect(m_AdmEfficiency, owner != nullptr ? owner->GetNumOwnedProvinces() : 0);
}

CFixedPoint CGovernment::GetAdmEfficiencyEffect(CFixedPoint admEfficiency, int ownedProvinces)
{
	CFixedPoint provinces(ownedProvinces);
	// Fourteen provinces count as 10 + 4 / 2 = 12, so with an efficiency of 0.5 the result is (96
	// + 12) x 0.5 / 12 = 4.5. At exactly ten both ways of counting agree.
	if (ownedProvinces >= FULL_PROVINCES)
		provinces = CFixedPoint(FULL_PROVINCES) + CFixedPoint(ownedProvinces - FULL_PROVINCES) / CFixedPoint(2);
	return (ADM_EFFICIENCY_BASE + provinces) * admEfficiency / CFixedPoint(12);
}

bool CGovernment::FindVariant(const std::string& key, const CCulture* culture, std::string& text)
{
	std::vector<std::string> keys;
	if (culture != nullptr)
	{
		keys.push_back(key + "_" + culture->GetName());
		if (culture->GetGroup() != nullptr)
			keys.push_back(key + "_" + culture->GetGroup()->GetName());
	}
	keys.push_back(key);
	for (const std::string& candidate : keys)
	{
		text = LocaliseKey(candidate);
		// A result equal to the key is taken to mean that there is no text for it. On failure the
		// plain key, tried last, is therefore what remains in the text.
		if (text != candidate)
			return true;
	}
	return false;
}

std::string CGovernment::GetVariant(const std::string& key, const CCulture* culture, bool vassal)
{
	std::string text;
	// Even the general vassal text goes before a text for the culture without "_vassal".
	if (vassal && FindVariant(key + "_vassal", culture, text))
		return text;
	// The result can be ignored: with no text found, the key itself is returned.
	FindVariant(key, culture, text);
	return text;
}

std::string CGovernment::GetName(const CCulture* culture, bool vassal) const
{
	return GetVariant(GetScriptName(), culture, vassal);
}

std::string CGovernment::GetRulerTitle(bool female, const CCulture* culture, bool vassal) const
{
	return GetVariant(GetScriptName() + (female ? "_ruler_female" : "_ruler"), culture, vassal);
}

std::string CGovernment::GetDescriptionText() const
{
	return LocaliseKey(GetScriptName() + "_desc");
}

std::string CGovernment::GetTooltip(const CCountryTag& country) const
{
	std::string text = m_Duration != 0 ? Localise1("TERM_DURATION", "YEARS", std::to_string(m_Duration)) : Localise("TERM_FOR_LIFE");
	text += "\n";
	if (m_MercantileDiplomacy)
		text += Localise("MERCANTILE_DIPLO") + "\n";
	text += Localise("ADM_EFF_EFFECT") + ": " + COLOUR_YELLOW + GetAdmEfficiencyEffect(country).ToScriptString() + COLOUR_WHITE + "\n";
	return text + GetDescription(2);
}
