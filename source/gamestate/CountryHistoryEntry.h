// One statement of a country history: a culture, government, capital, ruler, leader, idea, prestige, idea points,
// flag or record, which it applies to its country and undoes again.
#pragma once

#include "core/FixedPoint.h"
#include "country/CountryTag.h"
#include "gamestate/HistoryEntry.h"

#include <memory>
#include <string>

class CCountry;
class CCulture;
class CGovernment;
class CIdea;
class CLeader;
class CMonarch;

class CCountryHistoryEntry : public CHistoryEntry
{
public:
	// An entry of the keyword ("idea" for an idea entry) with its start value.
	CCountryHistoryEntry(CCountry* owner, int keyword);
	~CCountryHistoryEntry() override;

	int GetFamily() const override { return FAMILY_COUNTRY; }
	int GetType() const override { return m_Keyword; }
	void Apply(bool forward) override;
	// One statement: the keyword (the idea's name) and the value.
	void Write(CScriptWriter& writer) const override;

	void SetCulture(const CCulture* culture) { m_Culture = culture; }
	void SetGovernment(const CGovernment* government) { m_Government = government; }
	void SetInt(int value) { m_Int = value; }
	void SetFixed(CFixedPoint value) { m_Fixed = value; }
	void SetText(const std::string& text) { m_Text = text; }
	void SetTag(const CCountryTag& tag) { m_Tag = tag; }
	void SetMonarch(std::unique_ptr<CMonarch> monarch);
	void SetLeader(CLeader* leader) { m_Leader = leader; }
	void SetIdea(const CIdea* idea, bool adopt);

	int GetInt() const { return m_Int; }
	const CCountryTag& GetTag() const { return m_Tag; }
	const CMonarch* GetMonarch() const { return m_Monarch.get(); }

private:
	void ApplyMonarch(bool forward);
	void ApplyIdea(bool forward);
	void ApplyFlag(bool set);

	CCountry* m_Owner;
	int m_Keyword;
	const CCulture* m_Culture;
	const CCulture* m_OldCulture;
	const CGovernment* m_Government;
	const CGovernment* m_OldGovernment;
	int m_Int = 0;
	int m_OldInt = 0;
	CFixedPoint m_Fixed;
	CFixedPoint m_OldFixed;
	std::string m_Text;
	std::string m_OldText;
	CCountryTag m_Tag;
	std::unique_ptr<CMonarch> m_Monarch;
	std::unique_ptr<CMonarch> m_OldMonarch;
	CLeader* m_Leader;
	const CIdea* m_Idea = nullptr;
	bool m_Adopt = true;
	bool m_HadIdea = false;
};
