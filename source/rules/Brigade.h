// A brigade template that a country recruits: one sub-unit definition with a name, a picture and the number
// of men of a land brigade or of ships of a squadron.
#pragma once

#include "core/FixedPoint.h"
#include "script/Persistent.h"

#include <string>

class CSubUnitDefinition;

class CBrigade : public CPersistent
{
public:
	static constexpr int DEFAULT_COUNT = 2400;

	// A template of the country's file with the definition "infantry_brigade" (the null definition without one).
	explicit CBrigade(std::string country);

	// "name", "type" (the definition's keyword), "count", "picture".
	void WriteMembers(CScriptWriter& writer) const override;
	// The four keys; any other key marks the template broken and is skipped, its block whole.
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override {}

	// False only for the database's default template.
	bool IsValid() const { return !m_Default; }
	bool IsBroken() const { return m_Broken; }
	int GetType() const;
	bool IsLand() const;
	bool IsNaval() const;
	CFixedPoint GetSpeed() const;
	std::string GetLocalisedName() const;

	const std::string& GetName() const { return m_Name; }
	const std::string& GetPicture() const { return m_Picture; }
	int GetCount() const { return m_Count; }
	const CSubUnitDefinition& GetDefinition() const { return *m_Definition; }
	const std::string& GetCountry() const { return m_Country; }

	// Makes this the stand-in for unknown names.
	void MarkDefault() { m_Default = true; }

private:
	void ReadType(CScriptReader& reader);
	void ReadCount(CScriptReader& reader);
	// " in file: <file> near line: <line>".
	static std::string Where(const CScriptReader& reader);

	bool m_Broken = false;
	bool m_Default = false;
	std::string m_Name;
	std::string m_Picture;
	int m_Count = DEFAULT_COUNT;
	const CSubUnitDefinition* m_Definition;
	std::string m_Country;
};
