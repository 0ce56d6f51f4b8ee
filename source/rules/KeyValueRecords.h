// The small saved records in which the AI's per-country memory and the countries keep pairs of an id or a
// country tag and a value.
#pragma once

#include "core/Date.h"
#include "script/Persistent.h"

#include <string>

// A country tag as a record holds it: three upper-case letters, "---" for no country.
std::string ReadCountryTagText(const std::string& text);

class CIdValue : public CPersistent
{
public:
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override {}

	int m_Id = 0;
	int m_Value = 0;
};

class CKeyedIdValue : public CPersistent
{
public:
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override {}

	std::string m_Key;
	int m_Id = 0;
	int m_Value = 0;
};

class CTagValue : public CPersistent
{
public:
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override {}

	std::string m_Tag = "---";
	int m_Value = 0;
};

class CTagFloatValue : public CPersistent
{
public:
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override {}

	std::string m_Tag = "---";
	float m_Value = 0.0f;
};

class CTagDate : public CPersistent
{
public:
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override {}

	std::string m_Tag = "---";
	CDate m_Date;
};
