// A chapter of the tutorial: its title, button text and description for the chapter selection, the country the
// player plays, how it starts (a date or a saved game), and its pages by index, one of them current.
#pragma once

#include "core/Date.h"
#include "country/CountryTag.h"
#include "script/Persistent.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CTutorialPage;

class CTutorialChapter : public CPersistent
{
public:
	CTutorialChapter();
	~CTutorialChapter() override;
	CTutorialChapter(const CTutorialChapter&) = delete;
	CTutorialChapter& operator=(const CTutorialChapter&) = delete;

	// A page without an index takes the number of pages read before it; a second page of one index is dropped.
	// Both are logged.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Builds every page's windows, hidden, in index order.
	void Build();

	// Leaves the current page and enters page n; false, logged, when there is none (the chapter then has no page).
	bool SetPage(int index);
	// Once a frame: true when the chapter has ended (the page was done and no page follows it).
	bool Step();
	bool IsPageMinimised() const;

	CTutorialPage* GetCurrentPage() const { return m_CurrentPage; }
	CTutorialPage* FindPage(int index) const;
	int GetPageCount() const { return static_cast<int>(m_Pages.size()); }
	const std::string& GetTitle() const { return m_Title; }
	const std::string& GetButtonText() const { return m_ButtonText; }
	const std::vector<std::string>& GetDescription() const { return m_Description; }
	const std::string& GetSaveGame() const { return m_SaveGame; }
	int GetIndex() const { return m_Index; }
	const CDate& GetStartDate() const { return m_StartDate; }
	const CCountryTag& GetCountry() const { return m_Country; }

private:
	void AddPage(CScriptReader& reader);
	void ReadCountry(CScriptReader& reader);

	std::string m_Title;
	std::string m_ButtonText;
	std::vector<std::string> m_Description;
	std::string m_Window;
	bool m_Exclusive = false;
	bool m_Moveable = false;
	std::string m_SaveGame;
	int m_Index = -1;
	CDate m_StartDate;
	CCountryTag m_Country;
	std::map<int, std::unique_ptr<CTutorialPage>> m_Pages;
	CTutorialPage* m_CurrentPage = nullptr;
};
