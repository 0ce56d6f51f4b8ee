// Three machines of a running game on loopback, each in a process of its own with the game's chat: they talk in the
// general channel, whisper, open a channel and invite to it, the players of a coalition get its channel, and a
// client leaves (the host takes its user out) and joins again; at the end every machine holds the same model.
#include "../../vantorlib/network/EnetTestSupport.h"
#include "../country/CountryTestSupport.h"
#include "LockstepVersion.h"

#include "CapturedLog.h"
#include "ChildProcess.h"
#include "application/InGameChat.h"
#include "application/InGameViews.h"
#include "chat/ChatCommands.h"
#include "chat/ChatWindow.h"
#include "core/InputEvent.h"
#include "core/LogChannels.h"
#include "diplomacy/Coalition.h"
#include "gamestate/PlayerInfo.h"
#include "network/CommandRegistry.h"
#include "network/GameInfo.h"
#include "network/Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int32_t ANN_MACHINE = 1;
constexpr int32_t BO_MACHINE = 2;
constexpr int32_t CY_MACHINE = 3;

// The chat of the running game without its windows.
class CLoopbackChatViews : public CInGameViews
{
public:
	void CreateChat(CSession& session) override
	{
		CChatWindow::ReplaceInstance(std::make_unique<CChatWindow>(&session, nullptr, nullptr, nullptr));
	}
};

// One machine: its session and the game's chat on it, a frame at a time.
class CLoopbackChatMachine
{
public:
	explicit CLoopbackChatMachine(std::unique_ptr<CSession> session)
		: m_Session(std::move(session))
		, m_Chat(std::make_unique<CInGameChat>(m_Views, *m_Session, nullptr))
	{
	}

	void Frame()
	{
		m_Session->Update();
		std::vector<CInputEvent> none;
		m_Chat->Update(0.02f, none);
	}

	// Leaves the game: the chat ends with the session.
	void Leave()
	{
		m_Chat.reset();
		m_Session.reset();
	}

	void Rejoin(std::unique_ptr<CSession> session)
	{
		m_Session = std::move(session);
		m_Chat = std::make_unique<CInGameChat>(m_Views, *m_Session, nullptr);
	}

	void OnCoalitionsChanged() { m_Chat->OnCoalitionsChanged(); }
	CSession& Session() { return *m_Session; }

private:
	CLoopbackChatViews m_Views;
	std::unique_ptr<CSession> m_Session;
	std::unique_ptr<CInGameChat> m_Chat;
};

// A step of a machine's part: done once its condition holds on the machine's chat.
struct SLoopbackChatStep
{
	std::function<bool(CChatWindow&)> ready;
	std::function<void(CLoopbackChatMachine&, CChatWindow&)> act;
};

// A machine with its part: each frame runs the next step whose condition holds.
class CLoopbackChatPart
{
public:
	CLoopbackChatPart(CLoopbackChatMachine& machine, std::vector<SLoopbackChatStep> steps)
		: m_Machine(machine)
		, m_Steps(std::move(steps))
	{
	}

	void Frame()
	{
		m_Machine.Frame();
		CChatWindow* chat = CChatWindow::GetInstance();
		if (!IsDone() && chat != nullptr && m_Steps[m_Next].ready(*chat))
			m_Steps[m_Next++].act(m_Machine, *chat);
	}
	bool IsDone() const { return m_Next == m_Steps.size(); }
	// Frames until the part is done; false when the seconds ran out first.
	bool Play(double seconds)
	{
		return RunUntil([this] { return IsDone(); }, [this] { Frame(); }, seconds);
	}

private:
	CLoopbackChatMachine& m_Machine;
	std::vector<SLoopbackChatStep> m_Steps;
	size_t m_Next = 0;
};

bool ModelHas(const CChatWindow& chat, const std::string& part)
{
	return chat.DescribeModel().find(part) != std::string::npos;
}

// Whether a line of any channel holds the text.
bool HasChatLine(const CChatWindow& chat, const std::string& text)
{
	for (const auto& channel : chat.GetChannels())
		for (const std::string& line : channel->GetLines())
			if (line.find(text) != std::string::npos)
				return true;
	return false;
}

CCountryTag LoopbackTag(const char* letters)
{
	return CountryDatabase::GetInstance()->FindTag(letters);
}

// FRA, the country of Ann, leads a coalition against VAL, Cy's, which GBR, Bo's, joins.
void FormCoalition(CLoopbackChatMachine& machine)
{
	CCoalition& coalition = *CGameState::GetInstance()->AddCoalition(std::make_unique<CCoalition>(LoopbackTag("VAL"), LoopbackTag("FRA")));
	coalition.AddMember(LoopbackTag("GBR"));
	machine.OnCoalitionsChanged();
}

std::string CoalitionChannel()
{
	return CGameState::GetInstance()->GetCoalitions().front()->GetName() + ": 1 2";
}

std::unique_ptr<CSession> JoinLoopbackHost(uint16_t port)
{
	auto client = std::make_unique<CSession>(CGameInfo("client", "127.0.0.1", port, "", 0, 0, BASIC_TYPE_CLIENT, 0, LockstepVersion()));
	if (client->WaitForConnection(2.0) != 3 || !client->Connect(0))
		return nullptr;
	client->Synchronize();
	return client;
}

// What a machine reports: whether it saw the whisper's text, then its model.
void ReportModel(std::vector<int32_t>& report, const CChatWindow& chat)
{
	const std::string model = chat.DescribeModel();
	report.push_back(HasChatLine(chat, "psst") ? 1 : 0);
	report.push_back(static_cast<int32_t>(model.size()));
	report.insert(report.end(), model.begin(), model.end());
}

struct SLoopbackReport
{
	bool sawWhisper = false;
	std::string model;
};

std::vector<SLoopbackReport> ReadReports(const std::vector<int32_t>& numbers)
{
	std::vector<SLoopbackReport> reports;
	for (size_t at = 0; at + 2 <= numbers.size();)
	{
		SLoopbackReport report;
		report.sawWhisper = numbers[at] != 0;
		const size_t length = static_cast<size_t>(numbers[at + 1]);
		at += 2;
		for (size_t index = 0; index < length && at < numbers.size(); ++index)
			report.model += static_cast<char>(numbers[at++]);
		reports.push_back(report);
	}
	return reports;
}

// Cy: whispers to Ann, waits for the coalition's channel, leaves, joins again as a new machine and reports once
// Bo has said goodbye.
std::vector<int32_t> PlayCy(uint16_t port)
{
	std::unique_ptr<CSession> session = JoinLoopbackHost(port);
	if (!session)
		return {};
	CLoopbackChatMachine machine(std::move(session));
	std::vector<int32_t> report;
	CLoopbackChatPart part(machine, {
		{[](const CChatWindow& chat) { return HasChatLine(chat, "hello everyone"); },
			[](CLoopbackChatMachine&, CChatWindow& chat) { chat.SendText("/whisper Ann, psst secret"); }},
		{[](const CChatWindow& chat) { return ModelHas(chat, "council: 2 1"); },
			[](CLoopbackChatMachine& self, CChatWindow&) { FormCoalition(self); }},
		{[](const CChatWindow& chat) { return ModelHas(chat, CoalitionChannel()); },
			[port](CLoopbackChatMachine& self, CChatWindow&) {
				self.Leave();
				std::unique_ptr<CSession> again = JoinLoopbackHost(port);
				if (!again)
					return;
				CGameState::GetInstance()->AddPlayer(CPlayerInfo("Cy", again->GetOwnMachineId()));
				self.Rejoin(std::move(again));
			}},
		{[](const CChatWindow& chat) { return HasChatLine(chat, "goodbye from Bo"); },
			[&report](CLoopbackChatMachine&, CChatWindow& chat) { ReportModel(report, chat); }},
	});
	part.Play(40.0);
	return report;
}

// Bo: greets everyone, opens a channel and invites Ann, and reports once Ann has said goodbye; Cy plays in a process
// of its own, started once Bo has joined, and its report follows Bo's.
std::vector<int32_t> PlayBo(uint16_t port)
{
	std::unique_ptr<CSession> session = JoinLoopbackHost(port);
	if (!session)
		return {};
	CLoopbackChatMachine machine(std::move(session));
	std::vector<int32_t> report;
	CLoopbackChatPart part(machine, {
		{[](const CChatWindow& chat) { return ModelHas(chat, "users 1 Ann, 2 Bo, 3 Cy;"); },
			[](CLoopbackChatMachine&, CChatWindow& chat) { chat.SendText("hello everyone"); }},
		{[](const CChatWindow& chat) { return HasChatLine(chat, "hello everyone"); },
			[](CLoopbackChatMachine&, CChatWindow& chat) { chat.SendText("/create council"); }},
		{[](CChatWindow& chat) { return chat.GetCurrentChannel()->GetName() == "council"; },
			[](CLoopbackChatMachine&, CChatWindow& chat) { chat.SendText("/invite Ann"); }},
		{[](const CChatWindow& chat) { return ModelHas(chat, "council: 2 1"); },
			[](CLoopbackChatMachine& self, CChatWindow&) { FormCoalition(self); }},
		{[](const CChatWindow& chat) { return HasChatLine(chat, "goodbye from Ann"); },
			[&report](CLoopbackChatMachine&, CChatWindow& chat) {
				ReportModel(report, chat);
				chat.SelectChannel(0);
				chat.SendText("goodbye from Bo");
			}},
	});
	const SChildResult cy = RunChildProcess([port] { return PlayCy(port); }, [&part] { part.Frame(); }, 60.0);
	part.Play(5.0);
	report.insert(report.end(), cy.report.begin(), cy.report.end());
	return report;
}
}

TEST(ChatLoopback, ThreeMachinesTalkAndEndWithOneModel)
{
	CommandRegistryDeleteAll();
	RegisterChatCommands();
	CSettings::GetInstance()->GetGui().SetLanguage(1);
	CTextDatabase::Create("CHAT_CHANNEL_GENERAL;General;\nCOALITION_NAME;Coalition against $TARGET$;\nVAL_ADJ;Valdorian;\n", 1);
	LoadCountryDatabase("FRA = { }\nGBR = { }\nVAL = { }\nREB = { }\n");
	CGameState* state = CGameState::GetInstance();
	state->SetCountries(CountryDatabase::GetInstance()->GetCountries());
	for (const auto& [name, machine, tag] : {std::tuple{"Ann", ANN_MACHINE, "FRA"}, std::tuple{"Bo", BO_MACHINE, "GBR"}, std::tuple{"Cy", CY_MACHINE, "VAL"}})
	{
		CPlayerInfo player(name, machine);
		player.SetTag(LoopbackTag(tag));
		state->AddPlayer(player);
	}
	CCapturedLog log;
	CLoopbackChatMachine host(std::make_unique<CSession>(CGameInfo("host", "127.0.0.1", 0, "Skirmish", 0, 3, BASIC_TYPE_HOST, 1, LockstepVersion())));
	const uint16_t port = host.Session().GetPort();
	std::string hostModel;
	bool hostSawWhisper = false;
	auto settled = std::chrono::steady_clock::time_point::max();
	CLoopbackChatPart part(host, {
		{[](const CChatWindow& chat) { return ModelHas(chat, "council: 2 1"); },
			[](CLoopbackChatMachine& self, CChatWindow&) { FormCoalition(self); }},
		{[](const CChatWindow& chat) { return ModelHas(chat, "users 1 Ann, 2 Bo, 4 Cy;") && !ModelHas(chat, "3 Cy"); },
			[&settled](CLoopbackChatMachine&, CChatWindow&) { settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(500); }},
		{[&settled](const CChatWindow&) { return std::chrono::steady_clock::now() > settled; },
			[&](CLoopbackChatMachine&, CChatWindow& chat) {
				hostModel = chat.DescribeModel();
				hostSawWhisper = HasChatLine(chat, "psst");
				chat.SendText("goodbye from Ann");
			}},
	});
	const SChildResult bo = RunChildProcess([port] { return PlayBo(port); }, [&part] { part.Frame(); }, 90.0);
	host.Leave();
	DestroyCountryWorld();
	CommandRegistryDeleteAll();

	ASSERT_TRUE(bo.exited);
	EXPECT_EQ(bo.exitCode, 0);
	const std::vector<SLoopbackReport> reports = ReadReports(bo.report);
	ASSERT_EQ(reports.size(), 2u) << "Bo's and Cy's reports";
	EXPECT_TRUE(hostSawWhisper) << "Cy whispered to Ann";
	EXPECT_FALSE(reports[0].sawWhisper) << "the whisper never reached Bo's machine";
	EXPECT_EQ(hostModel, "users 1 Ann, 2 Bo, 4 Cy; channels 0 General: 1 2 4, 1 council: 2 1, 2 Coalition against Valdorian: 1 2");
	EXPECT_EQ(reports[0].model, hostModel) << "Bo";
	EXPECT_EQ(reports[1].model, hostModel) << "Cy, after joining again";
	const std::vector<std::string> logged = log.On(LOG_GAME);
	EXPECT_NE(std::find(logged.begin(), logged.end(), "Chat model: " + hostModel + "\n"), logged.end()) << "the game log has the host's model";
}
