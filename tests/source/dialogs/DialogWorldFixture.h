// The sample world at 1805.3.4 played by FRA with the request, loan and event dialogs' interface read in; what the
// dialogs post and play is kept.
#pragma once

#include "../panels/PanelWorldFixture.h"
#include "diplomacy/DiplomaticAction.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "script/IdRegistry.h"

#include "NewsRecorder.h"

class CDialogWorldFixture : public CPanelWorldFixture
{
protected:
	void SetUpDialogs(bool pixels)
	{
		InitIds(0, 1);
		SetUpWorld(pixels);
		if (IsSkipped() || HasFatalFailure())
			return;
		ASSERT_TRUE(m_Manager->ReadFile("interface/diplomacydialogs.gui"));
		m_Manager->ResolveTypes();
	}

	void TearDown() override
	{
		if (CGameState::GetInstance()->GetIdler() == &m_MessageLog)
			CGameState::GetInstance()->SetIdler(nullptr);
		CPanelWorldFixture::TearDown();
		ShutdownIds();
	}

	// The answer stage of each diplomatic action posted so far.
	std::vector<int> PostedAnswers() const
	{
		std::vector<int> answers;
		for (const auto& command : m_Context->m_Posted)
			if (const auto* posted = dynamic_cast<const CDiplomaticActionCommand*>(command.get()))
				answers.push_back(posted->GetAction().GetAnswer());
		return answers;
	}

	static void SetDate(const char* date) { CGameState::GetInstance()->SetDate(CDate::FromString(date)); }

	// The game's messages reach the recorder's message log from now on.
	void RecordMessageLog() { CGameState::GetInstance()->SetIdler(&m_MessageLog); }

	CNewsRecorder m_MessageLog;
};
