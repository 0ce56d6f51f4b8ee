// The ruler of a country, monarch or president: a name and three skills, saved in the country's block.
#pragma once

#include "core/Date.h"
#include "core/FixedPoint.h"
#include "country/CountryTag.h"
#include "rules/NamedModifier.h"
#include "script/Id.h"

#include <cstdint>
#include <string>

class CLeader;

class CMonarch : public CId
{
public:
	// The engine id type of monarchs.
	static constexpr std::uint32_t ID_TYPE = 37;
	static constexpr int DEFAULT_SKILL = 3;
	// A generated ruler's skills lie between these.
	static constexpr int MIN_SKILL = 3;
	static constexpr int MAX_SKILL = 9;

	explicit CMonarch(const CCountryTag& country);

	// The ruler of a country that has none: "No Ruler" of "---", with skills 6; never a real monarch.
	static const CMonarch& GetNoRuler();
	// The id the next new monarch gets; saved by the game state.
	static std::uint32_t GetNextId();
	static void SetNextId(std::uint32_t id);

	// Registers the monarch under the next monarch id and advances the counter.
	void AssignNextId();
	// Names the ruler and draws DIP, ADM and MIL, in that order, from the synchronised stream: each is the
	// bonus + 3 + the draw modulo 6 (-5 to 5, with the sign of the draw), kept within 3 to 9.
	void Randomise(const std::string& name, int bonus);

	// Rebuilds what the ruler adds to the country's modifier: "monarch_adm" scaled by ADM, "monarch_dip" by DIP
	// plus the country's diplomatic skill and "monarch_mil" by MIL, each only when the data defines it. The
	// sum stands as one source, the current monarch, in the country's breakdowns.
	void UpdateModifier(CFixedPoint diplomaticSkill);
	const CNamedModifier& GetModifier() const { return m_Modifier; }
	// The lines of "monarch_adm", "monarch_dip" and "monarch_mil" scaled by the one skill; empty when the
	// data does not define the modifier.
	std::string GetADMText() const;
	std::string GetDIPText() const;
	std::string GetMILText() const;

	// "name", "DIP", "ADM", "MIL", "female" when set, the id block, the ruler's own "leader" block when it has
	// one, "birth_date" after year 2, "monarch_picture".
	void WriteMembers(CScriptWriter& writer) const override;
	// The same keys in any order, and "dynasty", which is passed over. An id another monarch already has makes
	// this one a copy of it; any other id registers the monarch and moves the id counter past it. A "leader" block
	// is a new leader of the leader database, unless the copy already leads as that leader.
	void ReadMember(CScriptReader& reader, int keyword) override;

	bool IsRealMonarch() const { return !m_Placeholder; }
	const std::string& GetName() const { return m_Name; }
	void SetName(const std::string& name) { m_Name = name; }
	int GetDIP() const { return m_DIP; }
	int GetMIL() const { return m_MIL; }
	int GetADM() const { return m_ADM; }
	void SetSkills(int dip, int mil, int adm);
	bool IsFemale() const { return m_Female; }
	void SetFemale(bool female) { m_Female = female; }
	const CCountryTag& GetCountry() const { return m_Country; }
	const CDate& GetBirthDate() const { return m_BirthDate; }
	void SetBirthDate(const CDate& date) { m_BirthDate = date; }
	// The ruler's own general, owned by the leader database; null when the ruler leads no army.
	CLeader* GetLeader() const { return m_Leader; }
	void SetLeader(CLeader* leader) { m_Leader = leader; }
	const std::string& GetMonarchPicture() const { return m_MonarchPicture; }
	void SetMonarchPicture(const std::string& picture) { m_MonarchPicture = picture; }

private:
	struct SNoRuler
	{
	};
	explicit CMonarch(SNoRuler);

	void ReadId(CScriptReader& reader);
	void ReadLeader(CScriptReader& reader);
	// Every value but the id.
	void CopyValues(const CMonarch& other);
	// Adds the static modifier of that name scaled by the factor to the ruler's modifier.
	void AddScaledModifier(const char* name, CFixedPoint factor);
	static std::string GetScaledText(const char* name, int skill);

	std::string m_Name;
	int m_DIP = DEFAULT_SKILL;
	int m_MIL = DEFAULT_SKILL;
	int m_ADM = DEFAULT_SKILL;
	bool m_Female = false;
	bool m_Placeholder = false;
	CCountryTag m_Country;
	CDate m_BirthDate;
	CLeader* m_Leader = nullptr;
	std::string m_MonarchPicture;
	CNamedModifier m_Modifier;
};
