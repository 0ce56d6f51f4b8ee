// A form of government: the country modifiers it brings, the term of its rulers, its administrative efficiency
// and the governments a country may change to from it.
#pragma once

#include "core/FixedPoint.h"
#include "rules/NamedModifier.h"

#include <string>
#include <utility>
#include <vector>

class CCountryTag;
class CCulture;
class GovernmentDatabase;

class CGovernment : public CNamedModifier
{
public:
	// Registers the name as a keyword and renders its localised name now.
	CGovernment(const std::string& name, int index);

	// "adm_efficiency", "duration", "allowed_conversion" and the flags; other keys are the modifier's.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Every government but the "nogovernment" placeholder.
	bool IsReal() const { return m_Index != 0; }
	int GetIndex() const { return m_Index; }
	int GetKeyword() const { return m_Keyword; }

	// The localised name; for a vassal the "_vassal" text when there is one. Of a culture, the text for the
	// culture, else for its group, when there is one.
	using CNamedModifier::GetName;
	std::string GetName(const CCulture* culture, bool vassal) const;
	std::string GetName(bool vassal) const { return GetName(nullptr, vassal); }
	// The title of the government's ruler: "_ruler", with "_female" for a woman, and the culture's and the
	// vassal's texts as for the name.
	std::string GetRulerTitle(bool female, const CCulture* culture, bool vassal) const;
	std::string GetRulerTitle(bool female, bool vassal) const { return GetRulerTitle(female, nullptr, vassal); }
	// The localisation of the name and "_desc".
	std::string GetDescriptionText() const override;
	// The term of the ruler, the diplomatic wording, the administrative efficiency for the country and the
	// modifier's lines.
	std::string GetTooltip(const CCountryTag& country) const;

	// The value of changing to the other government; 0 when the change is not allowed.
	CFixedPoint GetConversionValue(const CGovernment& other) const;
	int GetLegalConversionCount() const;
	// What taking this government costs the country: nothing for its own, the more the less its own government
	// allows the change (100.000 where it does not).
	CFixedPoint GetCost(const CCountryTag& country) const;
	// (8 x 12 + the owned provinces, those beyond ten counting half) x the administrative efficiency / 12.
	CFixedPoint GetAdmEfficiencyEffect(const CCountryTag& country) const;
	static CFixedPoint GetAdmEfficiencyEffect(CFixedPoint admEfficiency, int ownedProvinces);

	CFixedPoint GetAdmEfficiency() const { return m_AdmEfficiency; }
	// Years of a ruler's term; 0 for life.
	int GetDuration() const { return m_Duration; }
	bool HasRepublicanName() const { return m_RepublicanName; }
	bool IsMonarchy() const { return m_Monarchy; }
	bool IsRepublic() const { return m_Republic; }
	bool IsMajor() const { return m_Major; }
	bool IsValidForNewCountry() const { return m_ValidForNewCountry; }
	bool HasMercantileDiplomacy() const { return m_MercantileDiplomacy; }

	// Turns the conversions read into a value per government of the database; names it does not hold are
	// logged and dropped.
	void ResolveConversions(const GovernmentDatabase& database);

private:
	void ReadConversions(CScriptReader& reader);
	// The key's text for a vassal when it has one, else its text for everyone; each first for the culture and
	// then for its group.
	static std::string GetVariant(const std::string& key, const CCulture* culture, bool vassal);
	// The text of the key for the culture, its group or anyone, the first the localisation has; false for none.
	static bool FindVariant(const std::string& key, const CCulture* culture, std::string& text);

	int m_Keyword;
	int m_Index;
	CFixedPoint m_AdmEfficiency;
	int m_Duration = 0;
	std::vector<std::pair<std::string, CFixedPoint>> m_ConversionsRead;
	std::vector<CFixedPoint> m_ConversionValues;
	bool m_RepublicanName = false;
	bool m_Monarchy = false;
	bool m_Republic = false;
	bool m_Major = false;
	bool m_ValidForNewCountry = true;
	bool m_MercantileDiplomacy = false;
};
