#include "metaserver/StoredGameRequest.h"

#include "core/ByteBuffer.h"
#include "metaserver/ClientLog.h"
#include "metaserver/DistributeChatCommand.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/LobbyRefusals.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverDatabase.h"
#include "metaserver/MetaserverUser.h"
#include "metaserver/SendBudgets.h"
#include "metaserver/StoredGameReader.h"
#include "network/ControlMessage.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <cstdlib>

namespace
{
	// The longest stored text an answer carries: the largest lobby command less room for the record.
	constexpr std::size_t MAX_STORED_GAME_TEXT = CControlMessage::MAX_LOBBY_COMMAND_SIZE - 64 * 1024;

	// Whether the bytes begin as a packed saved game does (the packer's signature and block size). The
	// server never unpacks a stored game: that is the receiver's work.
	bool LooksPacked(const CByteBuffer& packed)
	{
		const uint8_t* bytes = packed.GetData();
		return packed.GetSize() >= 4 && bytes[0] == 'B' && bytes[1] == 'Z' && bytes[2] == 'h' && bytes[3] >= '1' && bytes[3] <= '9';
	}

	// Whether a stored text of that size is too large for an answer; noted for the log when it is.
	bool IsTooLargeToSend(uint64_t size, int32_t id, SStoredGameRead& read)
	{
		if (size <= MAX_STORED_GAME_TEXT)
			return false;
		read.log.emplace_back(__LINE__, "The stored game " + std::to_string(id) + " is too large to send (" + std::to_string(size) + " bytes)");
		return true;
	}

	// The saved game of the stored text, packed as it is stored; null, with the fault noted for the log, when
	// the text is no base64 or its bytes are no packed game. An empty text is an empty saved game.
	std::unique_ptr<CByteBuffer> PackedStoredGame(const std::string& text, int32_t id, SStoredGameRead& read)
	{
		auto packed = std::make_unique<CByteBuffer>();
		if (!packed->AppendBase64(text))
			read.log.emplace_back(__LINE__, "The stored game " + std::to_string(id) + " is no base64 text");
		else if (!packed->IsEmpty() && !LooksPacked(*packed))
			read.log.emplace_back(__LINE__, "The stored game " + std::to_string(id) + " does not unpack");
		else
			return packed;
		return nullptr;
	}
}

SStoredGameRead::SStoredGameRead() = default;
SStoredGameRead::SStoredGameRead(SStoredGameRead&&) noexcept = default;
SStoredGameRead& SStoredGameRead::operator=(SStoredGameRead&&) noexcept = default;
SStoredGameRead::~SStoredGameRead() = default;

CStoredGameRequest::CStoredGameRequest(int type)
	: CMetaserverCommand(type)
	, m_Game(std::make_unique<CLobbyGame>())
{
}

CStoredGameRequest::CStoredGameRequest(int type, const CLobbyGame& game, std::string user, std::string_view password)
	: CMetaserverCommand(type, std::move(user), password)
	, m_Game(std::make_unique<CLobbyGame>(game))
{
}

CStoredGameRequest::CStoredGameRequest(const CStoredGameRequest& other)
	: CMetaserverCommand(other)
	, m_Game(std::make_unique<CLobbyGame>(*other.m_Game))
{
}

CStoredGameRequest::~CStoredGameRequest() = default;

void CStoredGameRequest::WriteMembers(CScriptWriter& writer) const
{
	CMetaserverCommand::WriteMembers(writer);
	writer.WriteObject(KEYWORD_GAME, *m_Game);
}

void CStoredGameRequest::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_GAME)
	{
		CMetaserverCommand::ReadMember(reader, keyword);
		return;
	}
	m_Game = std::make_unique<CLobbyGame>();
	reader.ReadObject(*m_Game);
}

void CStoredGameRequest::Execute()
{
	CMetaserverUser* user = FindCheckedUser();
	CMetaserverApplication* application = FindMetaserverApplication();
	if (user == nullptr || application == nullptr)
		return;
	std::unique_ptr<CStoredGameRequest> fetch(static_cast<CStoredGameRequest*>(Clone(GetSourceName())));
	// Only the game's id counts: a waiting fetch holds nothing more of what the user sent.
	fetch->m_Game = std::make_unique<CLobbyGame>();
	fetch->m_Game->SetIdentity(m_Game->GetIdentity());
	if (!application->GetStoredGameReader().Start(std::move(fetch), user->GetId()))
		RefuseAsBusy();
}

bool CStoredGameRequest::MayHave(CMetaserverDatabase& database, const std::string& creator, int32_t account) const
{
	return creator == GetVerifiedUser() || (IsForAdministrators() && IsAdministrator(database, account));
}

void CStoredGameRequest::NoteBusy(SStoredGameRead& read) const
{
	read.busy = true;
	read.log.emplace_back(__LINE__, "User " + GetVerifiedUser() + " asked for the stored game " + std::to_string(m_Game->GetIdentity())
			+ " beyond what may be sent now: not sent");
}

bool CStoredGameRequest::Pay(CSendBudgets& budgets, int32_t account, CSendBudgets::EReserve reserve, SFetchCharge& charge, SStoredGameRead& read) const
{
	const uint64_t due = charge.GetDue();
	if (due == 0)
		return true;
	switch (budgets.Spend(account, due, reserve))
	{
	case CSendBudgets::ESpending::SPENT:
		charge.paid += due;
		return true;
	case CSendBudgets::ESpending::BEYOND_ACCOUNT:
		NoteBusy(read);
		return false;
	case CSendBudgets::ESpending::SERVER_SHORT:
		read.waiting = true;
		return false;
	}
	return false;
}

SStoredGameRead CStoredGameRequest::Read(CMetaserverDatabase& database, CSendBudgets& budgets, int32_t account, CSendBudgets::EReserve reserve, SFetchCharge& charge) const
{
	SStoredGameRead read;
	const int32_t id = m_Game->GetIdentity();
	// Every fetch pays its least cost before the database is asked, whatever it finds: a user who may be sent
	// nothing now costs the database nothing, and one who asks for games not his pays for the asking.
	if (!Pay(budgets, account, reserve, charge, read))
		return read;
	std::unique_ptr<CLobbyGame> game;
	std::string stored;
	try
	{
		const CQueryResult row = database.Query(STATEMENT_CREATED_GAME_BY_ID, {id});
		if (row.GetRows().empty() || !MayHave(database, row.GetCell(0, 2), account))
		{
			read.log.emplace_back(__LINE__, "User " + GetVerifiedUser() + " may not have the stored game " + std::to_string(id));
			return read;
		}
		game = LobbyGameFromRow(row.GetFirstRow());
		// The size decides before the text is read: a game too large for an answer, or for what the
		// user and the server may still send, stays in the database.
		const CQueryResult length = database.Query(STATEMENT_STORED_GAME_LENGTH, {id});
		const bool hasStored = !length.GetRows().empty();
		const uint64_t size = hasStored ? std::strtoull(length.GetCell(0, 1).c_str(), nullptr, 10) : 0;
		if (IsTooLargeToSend(size, id, read))
			return read;
		charge.owed = std::max(charge.owed, size);
		if (!Pay(budgets, account, reserve, charge, read))
			return read;
		if (hasStored)
			stored = database.Query(STATEMENT_STORED_GAME_BY_ID, {id}).GetCell(0, 1);
	}
	catch (const CDatabaseException& failure)
	{
		read.log.emplace_back(__LINE__, "User " + GetVerifiedUser() + GetFailureText() + std::to_string(id));
		read.log.emplace_back(__LINE__, "Query: " + failure.GetText());
		return read;
	}
	// A text stored anew since its size was read is sent only while it fits an answer.
	if (IsTooLargeToSend(stored.size(), id, read))
		return read;
	std::unique_ptr<CByteBuffer> savedGame = PackedStoredGame(stored, id, read);
	if (savedGame == nullptr)
		return read;
	game->SetGame(std::move(savedGame));
	read.game = std::move(game);
	return read;
}

void CStoredGameRequest::Answer(const SStoredGameRead& read) const
{
	// The lines count against the user's account, as every line of his requests does.
	if (CMetaserverApplication* application = FindMetaserverApplication())
	{
		const CMetaserverApplication::CRequestScope scope(*application, CClientLog::AccountClient(GetVerifiedUser()));
		for (const auto& [line, text] : read.log)
			LogMetaserverFailure(line, text);
	}
	if (read.game)
		PostReply(MakeReply(*read.game));
	else if (read.busy)
		PostReply(new CDistributeChatCommand(GetTargetHost(), GetTargetPort(), LOBBY_BUSY_REFUSAL, true));
}

void CStoredGameRequest::RefuseAsBusy() const
{
	SStoredGameRead read;
	NoteBusy(read);
	Answer(read);
}
