// The running game's side of the chat over the sample world: the coalitions' channels and the lag notice.

#include <gtest/gtest.h>

#include "ChatWorldFixture.h"
#include "application/CoalitionChatChannels.h"
#include "application/InGameChat.h"
#include "application/InGameViews.h"
#include "chat/ChatBuffer.h"
#include "chat/ChatMessageCommand.h"
#include "chat/CountryChatLine.h"
#include "diplomacy/Coalition.h"
#include "gamestate/PlayerInfo.h"
#include "network/CommandRegistry.h"

namespace
{
class CoalitionChatTest : public CChatWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpChat(false);
		if (IsSkipped() || HasFatalFailure())
			return;
		for (const auto& [name, id, tag] : {std::tuple{"Ann", 1, "FRA"}, std::tuple{"Bo", 2, "VAL"}, std::tuple{"Cy", 3, "NAR"}})
		{
			CPlayerInfo player(name, id);
			player.SetTag(Tag(tag));
			CGameState::GetInstance()->AddPlayer(player);
		}
	}

	void TearDown() override
	{
		CGameState::GetInstance()->ClearPlayers();
		CChatWorldFixture::TearDown();
	}

	// The non-permanent channel of that name, or null.
	static const CChatChannel* Channel(const std::string& name)
	{
		for (const auto& channel : Chat()->GetChannels())
			if (!channel->IsPermanent() && channel->GetName() == name)
				return channel.get();
		return nullptr;
	}
};
}

TEST_F(CoalitionChatTest, ThePlayersOfACoalitionShareItsChannel)
{
	CCoalition& coalition = *CGameState::GetInstance()->AddCoalition(std::make_unique<CCoalition>(Tag("GBR"), Tag("FRA")));
	coalition.AddMember(Tag("VAL"));
	CCoalitionChatChannels channels;
	channels.Update(*Chat());
	const std::string name = coalition.GetName();
	ASSERT_NE(Channel(name), nullptr);
	EXPECT_EQ(Channel(name)->GetMembers(), (std::vector<int32_t>{1, 2}));
	const int32_t next = Chat()->GetNextChannelId();
	channels.Update(*Chat());
	EXPECT_EQ(Chat()->GetNextChannelId(), next) << "a channel is made once";

	coalition.AddMember(Tag("NAR"));
	channels.Update(*Chat());
	EXPECT_EQ(Channel(name)->GetMembers(), (std::vector<int32_t>{1, 2, 3}));
	coalition.RemoveMember(Tag("VAL"));
	channels.Update(*Chat());
	EXPECT_EQ(Channel(name)->GetMembers(), (std::vector<int32_t>{1, 3}));
	coalition.RemoveMember(Tag("NAR"));
	ASSERT_TRUE(coalition.IsOver());
	channels.Update(*Chat());
	EXPECT_EQ(Channel(name), nullptr) << "the channel of an ended coalition goes";
}

TEST_F(CoalitionChatTest, TheLagNoticeReachesEveryPlayersChatAsACountryLine)
{
	RegisterCommandPrototype(new CChatMessageCommand());
	CInGameViews views;
	CInGameChat game(views, *m_Session, nullptr);
	ASSERT_NE(game.GetBuffer(), nullptr);
	game.PostLagNotice(*CGameState::GetInstance()->FindPlayer(2), true);
	Run();
	ASSERT_EQ(game.GetBuffer()->GetLines().size(), 1u);
	const auto* line = dynamic_cast<const CCountryChatLine*>(game.GetBuffer()->GetLines().front().get());
	ASSERT_NE(line, nullptr);
	EXPECT_EQ(line->GetIdentity(), Tag("VAL").GetIndex());
	ASSERT_FALSE(Chat()->GetRowTexts().empty());
	EXPECT_NE(Chat()->GetRowTexts().back().find("Bo"), std::string::npos) << Chat()->GetRowTexts().back();
}
