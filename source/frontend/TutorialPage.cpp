/*
 * Runs one page of a chapter: Build makes its windows hidden, Enter runs the actions and shows
 * them, CheckComplete is polled while the page is current, and Leave hides it and readies it for
 * another visit. A page is done when a condition holds while the base window's continue flag is
 * set; until then its effect is enforced.
 */
#include "frontend/TutorialPage.h"

#include "effects/ScriptScope.h"
#include "gui/FixedWindow.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
CScriptScope MakeTutorialScope(const CCountryTag& country)
{
	CScriptScope scope;
	scope.SetCountry(country);
	return scope;
}
}

CTutorialPage::CTutorialPage() = default;

CTutorialPage::~CTutorialPage() = default;

void CTutorialPage::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_INDEX: reader.ReadInt(m_Index); break;
	case KEYWORD_EFFECT: reader.ReadObject(m_Effect); break;
	case KEYWORD_TRIGGER:
		m_Conditions.push_back(std::make_unique<CTutorialTrigger>());
		reader.ReadObject(*m_Conditions.back());
		break;
	case KEYWORD_EXTRA_WINDOW:
		m_ExtraWindows.push_back(std::make_unique<CTutorialWindow>());
		reader.ReadObject(*m_ExtraWindows.back());
		break;
	case KEYWORD_EXCLUSIVE: reader.ReadBool(m_Exclusive); break;
	case KEYWORD_MOVEABLE: reader.ReadBool(m_Moveable); break;
	default: CTutorialWindow::ReadMember(reader, keyword); break;
	}
}

void CTutorialPage::Build(const std::string& windowType, bool exclusive, bool moveable, const CCountryTag& country)
{
	m_Country = country;
	// The arguments replace the values the page's own block gave.
	m_Exclusive = exclusive;
	m_Moveable = moveable;
	for (const auto& window : m_ExtraWindows)
		window->Build(windowType);
	CTutorialWindow::Build(windowType);
	if (GetWindow() != nullptr)
		GetWindow()->SetMoveable(m_Moveable);
}

void CTutorialPage::Show()
{
	for (const auto& window : m_ExtraWindows)
		window->Show();
	CTutorialWindow::Show();
}

void CTutorialPage::Hide()
{
	for (const auto& window : m_ExtraWindows)
		if (m_Completed || window->HidesWithPage())
			window->Hide();
	CTutorialWindow::Hide();
}

void CTutorialPage::Enter()
{
	CScriptScope scope = MakeTutorialScope(m_Country);
	m_Effect.Execute(scope, 0);
	Show();
}

void CTutorialPage::Leave()
{
	Hide();
	// Cleared after Hide, which reads it to decide whether windows that outlast the page go too.
	m_Completed = false;
	SetContinue(!HasContinueButton());
}

bool CTutorialPage::CheckComplete()
{
	CScriptScope scope = MakeTutorialScope(m_Country);
	// There is no early exit: if conditions naming pages 4 and 7 both hold, the later one wins and
	// 7 follows.
	for (const auto& condition : m_Conditions)
	{
		if (!condition->Evaluate(scope))
			continue;
		m_NextPage = condition->GetPage();
		m_Completed = CanContinue();
	}
	// Without conditions the continue flag alone decides, so a page with no continue button is
	// done at the first check.
	if (m_Conditions.empty())
		m_Completed = CanContinue();
	if (!m_Completed)
		m_Effect.Enforce();
	if (m_Exclusive)
		BringToFront();
	for (const auto& window : m_ExtraWindows)
		window->BringToFront();
	return m_Completed;
}
