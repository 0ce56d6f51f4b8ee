// The sample world with the chat's interface read in and an on-screen chat on a session of its own as the global chat
// window, on a clock the test sets; users Ann (1, the local user), Bo (2) and Cy (3) have joined.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DialogWorldFixture.h"
#include "chat/ChatCommands.h"
#include "dialogs/OnScreenChat.h"
#include "network/GameInfo.h"
#include "network/Session.h"

class CChatWorldFixture : public CDialogWorldFixture
{
protected:
	void SetUpChat(bool pixels)
	{
		m_InterfaceFiles.insert(m_InterfaceFiles.end(), {"chat.gfx", "scrollbars.gui", "chat.gui"});
		SetUpDialogs(pixels);
		if (IsSkipped() || HasFatalFailure())
			return;
		RegisterChatCommands();
		m_Session = std::make_unique<CSession>(CGameInfo("chat", "", 0, "game", 0, BASIC_TYPE_LOCAL));
		CreateOnScreenChat(m_Session.get(), m_Context->GetGuiParent(), *m_Manager, *m_Graphics, [this] { return m_Now; });
		ASSERT_NE(Chat(), nullptr);
		Chat()->SetOwnUserId(1);
		for (const auto& [name, id] : std::vector<std::pair<std::string, int32_t>>{{"Ann", 1}, {"Bo", 2}, {"Cy", 3}})
			Execute(new CChatUserJoinedCommand(name, id));
		Execute(new CChatSyncCommand());
	}

	void TearDown() override
	{
		DestroyChat();
		m_Session.reset();
		CDialogWorldFixture::TearDown();
	}

	static COnScreenChat* Chat() { return dynamic_cast<COnScreenChat*>(CChatWindow::GetInstance()); }

	static void Execute(CCommand* command)
	{
		std::unique_ptr<CCommand> owned(command);
		owned->Execute();
	}

	// Runs what the chat posted.
	void Run()
	{
		for (int round = 0; round < 3; ++round)
			m_Session->Update();
	}

	double m_Now = 1.0;
	std::unique_ptr<CSession> m_Session;
};
