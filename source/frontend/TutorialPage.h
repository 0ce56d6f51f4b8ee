// A page of a tutorial chapter: its window, the actions that set the page up and hold while it is not done, the
// conditions that finish it and name the page that follows, and windows shown beside it.
#pragma once

#include "country/CountryTag.h"
#include "frontend/TutorialEffect.h"
#include "frontend/TutorialTrigger.h"
#include "frontend/TutorialWindow.h"

#include <memory>
#include <string>
#include <vector>

class CTutorialPage : public CTutorialWindow
{
public:
	CTutorialPage();
	~CTutorialPage() override;

	void ReadMember(CScriptReader& reader, int keyword) override;
	// The extra windows that hide with the page (all of them once it is done), then the page's window.
	void Hide() override;

	// Takes the chapter's country and flags and builds the extra windows, then the page's own.
	void Build(const std::string& windowType, bool exclusive, bool moveable, const CCountryTag& country);
	// The hidden windows shown and brought to the front: the extra windows, then the page's.
	void Show();
	// The page is entered: its actions run in the scope of its country.
	void Enter();
	// The page is left: hidden, not done, and waiting for its continue button again when it has one.
	void Leave();
	// Once a frame while current: whether the page is done, and which page follows.
	bool CheckComplete();

	int GetIndex() const { return m_Index; }
	void SetIndex(int index) { m_Index = index; }
	// -1: the next index.
	int GetNextPage() const { return m_NextPage; }
	bool IsCompleted() const { return m_Completed; }
	bool IsExclusive() const { return m_Exclusive; }
	bool IsMoveable() const { return m_Moveable; }
	const CTutorialEffect& GetEffect() const { return m_Effect; }
	const std::vector<std::unique_ptr<CTutorialTrigger>>& GetConditions() const { return m_Conditions; }
	const std::vector<std::unique_ptr<CTutorialWindow>>& GetExtraWindows() const { return m_ExtraWindows; }

private:
	int m_Index = -1;
	CTutorialEffect m_Effect;
	std::vector<std::unique_ptr<CTutorialTrigger>> m_Conditions;
	std::vector<std::unique_ptr<CTutorialWindow>> m_ExtraWindows;
	bool m_Exclusive = false;
	bool m_Moveable = true;
	CCountryTag m_Country;
	int m_NextPage = -1;
	bool m_Completed = false;
};
