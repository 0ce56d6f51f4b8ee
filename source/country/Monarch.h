// The ruler of a country, monarch or president: a name and three skills, saved in the country's block.
#pragma once

#include "core/Date.h"
#include "country/CountryTag.h"
#include "script/Id.h"

#include <cstdint>
#include <string>

class CMonarch : public CId
{
public:
	// The engine id type of monarchs.
	static constexpr std::uint32_t ID_TYPE = 37;
	static constexpr int DEFAULT_SKILL = 3;

	explicit CMonarch(const CCountryTag& country);

	// The ruler of a country that has none: "No Ruler" of "---", with skills 6; never a real monarch.
	static const CMonarch& GetNoRuler();
	// The id the next new monarch gets; saved by the game state.
	static std::uint32_t GetNextId();
	static void SetNextId(std::uint32_t id);

	// Registers the monarch under the next monarch id and advances the counter.
	void AssignNextId();

	// "name", "DIP", "ADM", "MIL", "female" when set, the id block, "birth_date" after year 2, "monarch_picture".
	void WriteMembers(CScriptWriter& writer) const override;
	// The same keys in any order, and "dynasty", which is passed over. An id another monarch already has makes
	// this one a copy of it; any other id registers the monarch and moves the id counter past it.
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
	const std::string& GetMonarchPicture() const { return m_MonarchPicture; }
	void SetMonarchPicture(const std::string& picture) { m_MonarchPicture = picture; }

private:
	struct SNoRuler
	{
	};
	explicit CMonarch(SNoRuler);

	void ReadId(CScriptReader& reader);
	// Every value but the id.
	void CopyValues(const CMonarch& other);

	std::string m_Name;
	int m_DIP = DEFAULT_SKILL;
	int m_MIL = DEFAULT_SKILL;
	int m_ADM = DEFAULT_SKILL;
	bool m_Female = false;
	bool m_Placeholder = false;
	CCountryTag m_Country;
	CDate m_BirthDate;
	std::string m_MonarchPicture;
};
