// One named yes/no mark of a province, a country or the game, with the date on which it was last set.
#pragma once

#include "core/Date.h"
#include "script/Persistent.h"

#include <string>

class CFlag : public CPersistent
{
public:
	explicit CFlag(std::string name) : m_Name(std::move(name)) {}

	// "status" = yes and "date" as a quoted date text.
	void WriteMembers(CScriptWriter& writer) const override;
	// "status" and "date"; other keys are passed over.
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override {}

	const std::string& GetName() const { return m_Name; }
	bool IsSet() const { return m_Set; }
	const CDate& GetDate() const { return m_Date; }
	void Set(const CDate& date)
	{
		m_Set = true;
		m_Date = date;
	}
	void Unset() { m_Set = false; }

private:
	std::string m_Name;
	bool m_Set = false;
	CDate m_Date = CDate::InitNull();
};
