// One category of the outliner: its number, whether its rows stand in the list (shown) and whether the player wants
// them (enabled), and the rows themselves, which the category owns.
#pragma once

#include <memory>
#include <vector>

#include "panels/OutlinerEntry.h"

class COutlinerCategory
{
public:
	explicit COutlinerCategory(int number) : m_Number(number) {}

	int GetNumber() const { return m_Number; }
	bool IsShown() const { return m_Shown; }
	bool IsEnabled() const { return m_Enabled; }
	void SetShown(bool shown) { m_Shown = shown; }
	void SetEnabled(bool enabled) { m_Enabled = enabled; }
	void SetShownAndEnabled(bool on)
	{
		m_Shown = on;
		m_Enabled = on;
	}
	const std::vector<std::unique_ptr<COutlinerEntry>>& GetEntries() const { return m_Entries; }
	COutlinerEntry* AddEntry(std::unique_ptr<COutlinerEntry> entry)
	{
		m_Entries.push_back(std::move(entry));
		return m_Entries.back().get();
	}
	// The row leaves the category and is handed back.
	std::unique_ptr<COutlinerEntry> TakeEntry(std::size_t index)
	{
		std::unique_ptr<COutlinerEntry> entry = std::move(m_Entries[index]);
		m_Entries.erase(m_Entries.begin() + static_cast<long>(index));
		return entry;
	}
	void DeleteEntries() { m_Entries.clear(); }

private:
	int m_Number;
	bool m_Shown = false;
	bool m_Enabled = false;
	std::vector<std::unique_ptr<COutlinerEntry>> m_Entries;
};
