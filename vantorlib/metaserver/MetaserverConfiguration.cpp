/*
 * Holds the lobby server's settings and fills them from a script file, one key at a time.
 * ReadMember takes the keys that are keywords of the data language and passes the others to
 * ReadProgramMember, which compares their text; a key neither knows goes to the base class.
 * Numbers and choices pass through two checking helpers that change a setting only when the value
 * is acceptable. Two getters derive their result from the stored settings instead of returning
 * them.
 */
#include "metaserver/MetaserverConfiguration.h"

#include "core/Log.h"
#include "metaserver/LobbyRecordList.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverChannel.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <sodium.h>

#include <algorithm>

namespace
{
	CLog ConfigurationLog(int line)
	{
		return CLog("metaserverconfiguration", line, LOG_KERNEL_RELEASE);
	}

	// An integer within the bounds; anything else is reported and leaves the value.
	bool ReadConfigurationInt(CScriptReader& reader, int32_t low, int32_t high, int32_t& out)
	{
		// The value goes into a local first, so the setting is untouched until the check has
		// passed. Both bounds are allowed: with 0 to 65535, 65535 is taken and 65536 is reported.
		int value = 0;
		if (!reader.ReadInt(value))
			return false;
		if (value < low || value > high)
			return reader.ReportMalformed();
		out = value;
		return true;
	}

	// One of the words; anything else is reported and leaves the value.
	bool ReadConfigurationWord(CScriptReader& reader, std::initializer_list<const char*> words, std::string& out)
	{
		std::string value;
		reader.ReadString(value);
		for (const char* word : words)
		{
			// The comparison is exact, including case: "Moderate" is reported, "moderate" is
			// taken.
			if (value == word)
			{
				out = value;
				return true;
			}
		}
		return reader.ReportMalformed();
	}
}

// These three defaults come from the application's constants, so they are set here, where its
// header is included, and not beside the members like the others.
CMetaserverConfiguration::CMetaserverConfiguration()
	: m_MaxOpenGames(CMetaserverApplication::DEFAULT_MAX_OPEN_GAMES)
	, m_MaxKeptGames(CMetaserverApplication::DEFAULT_MAX_KEPT_GAMES)
	, m_MaxStoredMegabytes(CMetaserverApplication::DEFAULT_MAX_STORED_MEGABYTES)
{
}

// Defined here because the header only forward-declares CMetaserverChannel, and deleting the owned
// channels needs the complete type.
CMetaserverConfiguration::~CMetaserverConfiguration() = default;

CLobbyPasswords::SCost CMetaserverConfiguration::GetPasswordCost() const
{
	if (m_HashCost == "least")
		return CLobbyPasswords::LeastCost();
	if (m_HashCost == "moderate")
		return {crypto_pwhash_argon2id_OPSLIMIT_MODERATE, crypto_pwhash_argon2id_MEMLIMIT_MODERATE};
	// m_HashCost starts as "interactive" and is replaced only by one of the three accepted words,
	// so this is the "interactive" case.
	return CLobbyPasswords::DefaultCost();
}

int32_t CMetaserverConfiguration::GetLoginPeerCount() const
{
	// A set limit cannot exceed the total: 3000 with 2048 peers gives 2048. Unset, 2048 peers give
	// 1024; a single peer would give 1 / 2 = 0, which is raised to 1 so that somebody can still
	// log in.
	if (m_LoginPeerCount > 0)
		return std::min(m_LoginPeerCount, m_PeerCount);
	return std::max(1, m_PeerCount / 2);
}

void CMetaserverConfiguration::WriteMembers(CScriptWriter& writer) const
{
	// The keys handled by ReadProgramMember are not written either, so a written configuration
	// read back has their defaults again.
	WriteLobbyRecordList(writer, KEYWORD_CHANNELLIST, KEYWORD_CHANNEL, m_Channels);
	writer.WriteString(KEYWORD_NAME, m_Name);
	writer.WriteString(KEYWORD_ADDRESS, m_Address);
	writer.WriteString(KEYWORD_GAME, m_Game);
	writer.WriteInt(KEYWORD_PORT, m_Port);
	writer.WriteObject(KEYWORD_VERSION, m_Version);
}

void CMetaserverConfiguration::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		ConfigurationLog(__LINE__) << "read server name " << m_Name << std::endl;
		break;
	case KEYWORD_ADDRESS:
		reader.ReadString(m_Address);
		ConfigurationLog(__LINE__) << "read db address " << m_Address << std::endl;
		break;
	case KEYWORD_GAME:
		reader.ReadString(m_Game);
		ConfigurationLog(__LINE__) << "read game " << m_Game << std::endl;
		break;
	case KEYWORD_PORT:
		ReadConfigurationInt(reader, 0, 65535, m_Port);
		ConfigurationLog(__LINE__) << "read db port " << m_Port << std::endl;
		break;
	case KEYWORD_USER:
		reader.ReadString(m_User);
		ConfigurationLog(__LINE__) << "read db username " << m_User << std::endl;
		break;
	case KEYWORD_PASSWORD:
		// Any text is a password, so no error can quote it; it is never logged.
		reader.ReadString(m_Password, true);
		ConfigurationLog(__LINE__) << "read db password" << std::endl;
		break;
	case KEYWORD_CHANNELLIST:
		ReadLobbyRecordList(reader, m_Channels);
		ConfigurationLog(__LINE__) << "read channel list " << std::endl;
		break;
	case KEYWORD_VERSION:
		reader.ReadObject(m_Version);
		ConfigurationLog(__LINE__) << "read version " << m_Version.GetName() << std::endl;
		break;
	default:
		// The program's keys are tried before the base class, which sees only what is unknown
		// here.
		if (!ReadProgramMember(reader))
			CPersistent::ReadMember(reader, keyword);
		break;
	}
}

// The result says whether the key is known, not whether its value was accepted. Returning false
// for a refused value would pass a known key on to the base class.
bool CMetaserverConfiguration::ReadProgramMember(CScriptReader& reader)
{
	const std::string& key = reader.GetKey().text;
	int32_t number = 0;
	if (key == "listenport")
	{
		// The range check comes before the cast, so narrowing to 16 bits loses nothing.
		if (ReadConfigurationInt(reader, 0, 65535, number))
			m_ListenPort = static_cast<uint16_t>(number);
	}
	else if (key == "database")
		ReadConfigurationWord(reader, {DATABASE_SQLITE, DATABASE_POSTGRESQL}, m_Database);
	else if (key == "databasename")
		reader.ReadString(m_DatabaseName);
	else if (key == "motd")
		reader.ReadString(m_MessageOfTheDay, true);
	else if (key == "logfolder")
		reader.ReadString(m_LogFolder);
	else if (key == "idletimeout")
		ReadConfigurationInt(reader, 1, 1000000, m_IdleTimeout);
	else if (key == "hashcost")
		ReadConfigurationWord(reader, {"least", "interactive", "moderate"}, m_HashCost);
	else if (key == "peers")
		ReadConfigurationInt(reader, 1, 4095, m_PeerCount);
	else if (key == "loginfailures")
		ReadConfigurationInt(reader, 1, 100, m_LoginFailures);
	else if (key == "loginpeers")
		ReadConfigurationInt(reader, 1, 4095, m_LoginPeerCount);
	else if (key == "logintimeout")
		ReadConfigurationInt(reader, 1, 3600, m_LoginTimeout);
	else if (key == "maxopengames")
		ReadConfigurationInt(reader, 1, 10000, m_MaxOpenGames);
	else if (key == "maxkeptgames")
		ReadConfigurationInt(reader, 1, 100000, m_MaxKeptGames);
	else if (key == "maxstoredmegabytes")
	{
		// The helper fills a 32-bit integer while the member has 64 bits, hence the detour through
		// the local.
		if (ReadConfigurationInt(reader, 1, 1000000, number))
			m_MaxStoredMegabytes = number;
	}
	else
		return false;
	ConfigurationLog(__LINE__) << "read " << key << std::endl;
	return true;
}
