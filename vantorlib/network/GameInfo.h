// The description of one multiplayer game: who hosts it, where, which kind of session and its state.
#pragma once

#include "script/Persistent.h"
#include "script/Version.h"

#include <cstdint>
#include <string>

// Which node a session built from a record creates.
enum EBasicType : int32_t
{
	BASIC_TYPE_CLIENT = 0,
	BASIC_TYPE_HOST = 1,
	BASIC_TYPE_LOCAL = 2,
	BASIC_TYPE_METASERVER_HOST = 3,
};

class CGameInfo : public CPersistent
{
public:
	CGameInfo();
	CGameInfo(std::string sessionName, std::string addressText, int32_t port, std::string gameName, uint32_t address,
		int32_t type, int32_t basicType, int32_t status, const CVersion& version = CVersion(""));
	// Address 0 and type 0.
	CGameInfo(std::string sessionName, std::string addressText, int32_t port, std::string gameName, int32_t status,
		int32_t basicType, const CVersion& version = CVersion(""));
	CGameInfo(const CGameInfo&) = default;
	CGameInfo& operator=(const CGameInfo&) = default;
	~CGameInfo() override;

	// The members flat, without an enclosing block; neither the game name nor the version is written.
	void Write(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Two records describe the same game when address text, port and address are equal.
	bool IsSameGame(const CGameInfo& other) const;

	const std::string& GetSessionName() const { return m_SessionName; }
	void SetSessionName(std::string name) { m_SessionName = std::move(name); }
	const std::string& GetGameName() const { return m_GameName; }
	void SetGameName(std::string name) { m_GameName = std::move(name); }
	const std::string& GetAddressText() const { return m_AddressText; }
	void SetAddressText(std::string text) { m_AddressText = std::move(text); }
	uint32_t GetAddress() const { return m_Address; }
	void SetAddress(uint32_t address) { m_Address = address; }
	int32_t GetType() const { return m_Type; }
	void SetType(int32_t type) { m_Type = type; }
	int32_t GetStatus() const { return m_Status; }
	void SetStatus(int32_t status) { m_Status = status; }
	int32_t GetPort() const { return m_Port; }
	void SetPort(int32_t port) { m_Port = port; }
	int32_t GetBasicType() const { return m_BasicType; }
	void SetBasicType(int32_t basicType) { m_BasicType = basicType; }
	// The version record of the host's program.
	const CVersion& GetVersion() const { return m_Version; }
	void SetVersion(const CVersion& version) { m_Version = version; }
	// The digest of the game's password: what a joining machine sends, and what the host asks of every
	// machine that joins; empty for a game without one. Never written.
	const std::string& GetJoinPassword() const { return m_JoinPassword; }
	void SetJoinPassword(std::string digest) { m_JoinPassword = std::move(digest); }

private:
	std::string m_SessionName = "INVALID";
	std::string m_GameName = "NO_GAME";
	std::string m_AddressText;
	uint32_t m_Address = 0;
	int32_t m_Type = 0;
	int32_t m_Status = 0;
	int32_t m_Port = 0;
	int32_t m_BasicType = BASIC_TYPE_LOCAL;
	CVersion m_Version{""};
	std::string m_JoinPassword;
};
