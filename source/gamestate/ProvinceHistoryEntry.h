// One statement of a province history: a change of owner, controller, core, culture, tax, manpower, revolt risk,
// capital, name, city status, flag, decision or building, which it applies to its province and undoes again.
#pragma once

#include "core/FixedPoint.h"
#include "country/CountryTag.h"
#include "gamestate/HistoryEntry.h"

#include <string>

class CBuilding;
class CCulture;
class CProvince;
class CScriptReader;

class CProvinceHistoryEntry : public CHistoryEntry
{
public:
	// An entry of the keyword ("building" for a building entry) with its start value.
	CProvinceHistoryEntry(CProvince* owner, int keyword);

	int GetFamily() const override { return FAMILY_PROVINCE; }
	int GetType() const override { return m_Keyword; }
	void Apply(bool forward) override;
	// One statement: the keyword (the building's name) and the value.
	void Write(CScriptWriter& writer) const override;

	// The statement's value, from a file or from a setter that records its change: tag letters, a culture or a
	// building name, a decimal, a text or "yes".
	void SetValue(const std::string& value);
	void SetTag(const CCountryTag& tag) { m_Tag = tag; }
	void SetCulture(const CCulture* culture) { m_Culture = culture; }
	void SetFixed(CFixedPoint value) { m_Fixed = value; }
	void SetText(const std::string& text) { m_Text = text; }
	void SetFlag(bool flag) { m_Flag = flag; }
	void SetBuilding(const CBuilding* building, bool build);

	const CCountryTag& GetTag() const { return m_Tag; }
	const std::string& GetText() const { return m_Text; }

	// The keywords of the table; any other key is a building's name.
	static bool IsProvinceKeyword(int keyword);

private:
	void ApplyOwner(bool forward);
	void ApplyController(bool forward);
	void ApplyCore(bool add);
	// The province's own value cut to its whole part.
	static CFixedPoint WholePart(CFixedPoint value);
	// "XXX" sets no country.
	CCountryTag TagToSet() const;

	CProvince* m_Owner;
	int m_Keyword;
	CCountryTag m_Tag;
	CCountryTag m_OldTag;
	CCountryTag m_OldController;
	const CCulture* m_Culture;
	const CCulture* m_OldCulture;
	CFixedPoint m_Fixed;
	CFixedPoint m_OldFixed;
	std::string m_Text;
	std::string m_OldText;
	bool m_Flag = false;
	bool m_OldFlag = false;
	const CBuilding* m_Building = nullptr;
	bool m_Build = true;
	bool m_HadBuilding = false;
};
