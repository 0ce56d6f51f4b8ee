// A phase of the trees' year on the map: the dates it runs between, and its place among the eight phases.
#pragma once

#include "core/Date.h"
#include "script/Persistent.h"

class CTreeSeason : public CPersistent
{
public:
	explicit CTreeSeason(int index) : m_Index(index) {}

	// "start_date" and "end_date"; only month and day matter. Other keys are logged and skipped whole.
	void ReadMember(CScriptReader& reader, int keyword) override;

	int GetIndex() const { return m_Index; }
	// The blending moves the dates into the year of the day it blends for.
	CDate& GetStart() { return m_Start; }
	CDate& GetEnd() { return m_End; }

private:
	CDate m_Start = CDate::InitNull();
	CDate m_End = CDate::InitNull();
	int m_Index;
};
