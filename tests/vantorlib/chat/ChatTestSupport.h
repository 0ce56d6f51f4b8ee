// A chat window without windows on a session of its own, as the global chat window, with the chat texts in English.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chat/ChatCommands.h"
#include "chat/ChatWindow.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "script/TextDatabase.h"

inline const char* const CHAT_TEST_TEXTS =
	"CHAT_CHANNEL_GENERAL;General;\n"
	"CHAT_SYSTEM;System;\n"
	"CHAT_GLOBAL;All;\n"
	"CHAT_YES;yes;\n"
	"CHAT_NO;no;\n"
	"CHAT_WHISPER_TO;To $NAME$;\n"
	"CHAT_ROLL;$USER$ rolls $DIE$: $NUMBER$;\n"
	"CHAT_BETWEEN_X_AND_Y;$X$ and $Y$;\n"
	"CHAT_YOUWEREBANNED;$OP$ removed you from $CHANNEL$;\n"
	"CHAT_ERROR_UNKNOWNUSER;No user $NAME$;\n";

class CChatModelFixture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		CTextDatabase::Create(std::string_view(CHAT_TEST_TEXTS), 1);
		RegisterChatCommands();
		m_Session = std::make_unique<CSession>(CGameInfo("chat", "", 0, "game", 0, BASIC_TYPE_LOCAL));
		CChatWindow::ReplaceInstance(std::make_unique<CChatWindow>(m_Session.get(), nullptr, nullptr, nullptr));
	}

	void TearDown() override
	{
		DestroyChat();
		m_Session.reset();
		SetTextDatabase(nullptr);
	}

	static CChatWindow& Chat() { return *CChatWindow::GetInstance(); }

	// Runs what was posted, and what that posted in turn.
	void Run()
	{
		for (int round = 0; round < 4; ++round)
			m_Session->Update();
	}

	// Executes the command here as every machine would.
	static void Execute(CCommand* command)
	{
		std::unique_ptr<CCommand> owned(command);
		owned->Execute();
	}

	// Users with ids 1 (the local user, Ann), 2 (Bo) and 3 (Cy), and the local user's id set.
	void JoinThree()
	{
		Chat().SetOwnUserId(1);
		Execute(new CChatUserJoinedCommand("Ann", 1));
		Execute(new CChatUserJoinedCommand("Bo", 2));
		Execute(new CChatUserJoinedCommand("Cy", 3));
		Execute(new CChatSyncCommand());
	}

	static std::string LastLine(const CChatChannel& channel)
	{
		return channel.GetLines().empty() ? std::string() : channel.GetLines().back();
	}

	std::unique_ptr<CSession> m_Session;
};
