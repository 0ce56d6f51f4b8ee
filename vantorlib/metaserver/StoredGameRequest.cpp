#include "metaserver/StoredGameRequest.h"

#include "core/ByteBuffer.h"
#include "core/Log.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverDatabase.h"
#include "metaserver/MetaserverUser.h"
#include "network/ControlMessage.h"

#include <algorithm>
#include <cstdlib>
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace
{
	// The longest stored text an answer carries: the largest lobby command less room for the record.
	constexpr std::size_t MAX_STORED_GAME_TEXT = CControlMessage::MAX_LOBBY_COMMAND_SIZE - 64 * 1024;
	// What a fetch costs of the budgets at least, however small its game: the database's work counts too.
	constexpr uint64_t LEAST_FETCH_CHARGE = 64 * 1024;

	// Whether the bytes begin as a packed saved game does (the packer's signature and block size). The
	// server never unpacks a stored game: that is the receiver's work.
	bool LooksPacked(const CByteBuffer& packed)
	{
		const uint8_t* bytes = packed.GetData();
		return packed.GetSize() >= 4 && bytes[0] == 'B' && bytes[1] == 'Z' && bytes[2] == 'h' && bytes[3] >= '1' && bytes[3] <= '9';
	}

	// The saved game of the stored text, packed as it is stored; null, with the fault logged, when the
	// text is no base64 or its bytes are no packed game. An empty text is an empty saved game.
	std::unique_ptr<CByteBuffer> PackedStoredGame(const std::string& text, int32_t id)
	{
		auto packed = std::make_unique<CByteBuffer>();
		if (!packed->AppendBase64(text))
			LogMetaserverFailure(__LINE__, "The stored game " + std::to_string(id) + " is no base64 text");
		else if (!packed->IsEmpty() && !LooksPacked(*packed))
			LogMetaserverFailure(__LINE__, "The stored game " + std::to_string(id) + " does not unpack");
		else
			return packed;
		return nullptr;
	}

	// Takes the bytes from the user's budget and the server's together; false, taking nothing, when
	// either lacks them.
	bool SpendSendBudgets(CTokenBucket* user, CTokenBucket* server, uint64_t bytes)
	{
		const CTokenBucket::Clock::time_point now = CTokenBucket::Clock::now();
		if ((user != nullptr && user->GetAvailable(now) < bytes) || (server != nullptr && server->GetAvailable(now) < bytes))
			return false;
		if (user != nullptr)
			user->Take(bytes, now);
		if (server != nullptr)
			server->Take(bytes, now);
		return true;
	}
}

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
	if (!CheckUser())
		return;
	if (const std::unique_ptr<CLobbyGame> game = ReadStoredGame())
		PostReply(MakeReply(*game));
}

std::unique_ptr<CLobbyGame> CStoredGameRequest::ReadStoredGame() const
{
	const int32_t id = m_Game->GetIdentity();
	std::unique_ptr<CLobbyGame> game;
	std::string stored;
	try
	{
		CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
		const CQueryResult row = database.Query(STATEMENT_CREATED_GAME_BY_ID, {id});
		if (row.GetRows().empty() || !MayHave(row.GetCell(0, 2)))
		{
			CLog("metaservercommands", __LINE__, LOG_METASERVER) << "User " << GetVerifiedUser() << " may not have the stored game " << id
																 << std::endl;
			return nullptr;
		}
		game = LobbyGameFromRow(row.GetFirstRow());
		// The size decides before the text is read: a game too large for an answer, or for what the
		// user and the server may still send, stays in the database.
		const CQueryResult length = database.Query(STATEMENT_STORED_GAME_LENGTH, {id});
		const bool hasStored = !length.GetRows().empty();
		const uint64_t size = hasStored ? std::strtoull(length.GetCell(0, 1).c_str(), nullptr, 10) : 0;
		if (size > MAX_STORED_GAME_TEXT)
		{
			CLog("metaservercommands", __LINE__, LOG_METASERVER) << "The stored game " << id << " is too large to send (" << size
																 << " bytes)" << std::endl;
			return nullptr;
		}
		CMetaserverApplication* application = FindMetaserverApplication();
		CMetaserverUser* user = application != nullptr ? application->FindUser(GetVerifiedUser()) : nullptr;
		if (!SpendSendBudgets(user != nullptr ? &user->GetSendBudget() : nullptr,
				application != nullptr ? &application->GetSendBudget() : nullptr, std::max(size, LEAST_FETCH_CHARGE)))
		{
			CLog("metaservercommands", __LINE__, LOG_METASERVER) << "User " << GetVerifiedUser() << " asked for the stored game " << id
																 << " beyond what may be sent now: not sent" << std::endl;
			return nullptr;
		}
		if (hasStored)
			stored = database.Query(STATEMENT_STORED_GAME_BY_ID, {id}).GetCell(0, 1);
	}
	catch (const CDatabaseException& failure)
	{
		LogMetaserverFailure(__LINE__, "User " + GetVerifiedUser() + GetFailureText() + std::to_string(id));
		LogMetaserverFailure(__LINE__, "Query: " + failure.GetText());
		return nullptr;
	}
	std::unique_ptr<CByteBuffer> savedGame = PackedStoredGame(stored, id);
	if (savedGame == nullptr)
		return nullptr;
	game->SetGame(std::move(savedGame));
	return game;
}
