#include "metaserver/StoredGameRequest.h"

#include "core/ByteBuffer.h"
#include "core/Log.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/MetaserverDatabase.h"
#include "network/BufferCompression.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace
{
	// The saved game of the stored text, still packed; null, with the fault logged, when the text is no
	// base64 or its bytes do not unpack. An empty text is an empty saved game.
	std::unique_ptr<CByteBuffer> UnpackableStoredGame(const std::string& text, int32_t id)
	{
		auto packed = std::make_unique<CByteBuffer>();
		CByteBuffer unpacked;
		if (!packed->AppendBase64(text))
			LogMetaserverFailure(__LINE__, "The stored game " + std::to_string(id) + " is no base64 text");
		else if (!packed->IsEmpty() && !DecompressBuffer(*packed, unpacked))
			LogMetaserverFailure(__LINE__, "The stored game " + std::to_string(id) + " does not unpack");
		else
			return packed;
		return nullptr;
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
		stored = database.Query(STATEMENT_STORED_GAME_BY_ID, {id}).GetCell(0, 1);
	}
	catch (const CDatabaseException& failure)
	{
		LogMetaserverFailure(__LINE__, "User " + GetVerifiedUser() + GetFailureText() + std::to_string(id));
		LogMetaserverFailure(__LINE__, "Query: " + failure.GetText());
		return nullptr;
	}
	std::unique_ptr<CByteBuffer> savedGame = UnpackableStoredGame(stored, id);
	if (savedGame == nullptr)
		return nullptr;
	game->SetGame(std::move(savedGame));
	return game;
}
