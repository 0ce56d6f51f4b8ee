// Finds games hosted on the local network for the game browser: contacts every address of this
// machine's /24 network on the game port and asks each host that answers for its game.
#pragma once

#include "network/GameInfoList.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CGameInfo;
typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;
typedef struct _ENetEvent ENetEvent;

class CLocalGameSearch
{
public:
	// How long one poll of the network waits for an answer (milliseconds).
	static constexpr int DEFAULT_SERVICE_TIMEOUT = 35;
	// The pause after a pass over all addresses before the next pass (seconds).
	static constexpr double DEFAULT_RETRY_SECONDS = 5.0;
	// Game names longer than this are cut.
	static constexpr std::size_t MAXIMUM_GAME_NAME_LENGTH = 64;

	// One address to contact, with what is known of its host.
	struct SAddressEntry
	{
		uint32_t address = 0;
		uint16_t port = 0;
		std::string text;
		// -1 not contacted, 0 asked, 1 or 2 a listable status, 3 listed; other values: a status
		// that is not listed.
		int32_t contactState = -1;
	};

	// Searches through the ENet host of a client node, which stays the node's.
	CLocalGameSearch(ENetHost* host, std::string sessionName, uint16_t port);
	~CLocalGameSearch();
	CLocalGameSearch(const CLocalGameSearch&) = delete;
	CLocalGameSearch& operator=(const CLocalGameSearch&) = delete;

	// Queues prefix.1 to prefix.255 of this machine's network and starts searching.
	void Start();
	// Searches the given addresses in place of this machine's network.
	void Start(const std::vector<SAddressEntry>& addresses);
	// One step: tries one more address and collects the answers; then the games found so far.
	CGameInfoList& Poll();
	// Ends the search; the games found stay listed.
	void Stop();
	bool IsSearching() const { return m_Searching; }
	// Tries prefix.1 to prefix.254 one after the other and returns what answered.
	std::vector<CGameInfo> Scan();
	std::vector<CGameInfo> Scan(const std::vector<SAddressEntry>& addresses);

	CGameInfoList& GetGames() { return m_Games; }
	void SetServiceTimeout(int milliseconds) { m_ServiceTimeout = milliseconds; }
	void SetRetrySeconds(double seconds) { m_RetrySeconds = seconds; }

	// The addresses first to last of the /24 network of this machine, on the port.
	static std::vector<SAddressEntry> OwnNetworkAddresses(int first, int last, uint16_t port);
	// A game name as it may be shown: colour codes and control bytes removed, length capped.
	static std::string MakeShownName(const uint8_t* data, std::size_t length);

private:
	SAddressEntry& FindEntry(uint32_t address, uint16_t port);
	void OnEvent(ENetEvent& event, int32_t& gameType);
	void OnControlPacket(ENetPeer* peer, const uint8_t* data, std::size_t length, int32_t& gameType);
	// One control packet of the blocking scan.
	void OnScanPacket(const ENetEvent& event, std::map<std::pair<uint32_t, uint16_t>, std::string>& texts, int32_t& gameType,
		int32_t& gameStatus, std::vector<CGameInfo>& result) const;
	CGameInfo MakeGame(const SAddressEntry& entry, const std::string& name, int32_t gameType, int32_t status) const;
	// Disconnects and resets every peer of the host, then flushes it.
	void DropAllPeers();
	void RequestGameInfo(ENetPeer* peer);
	double SecondsSinceContact() const;

	ENetHost* m_Host;
	std::string m_SessionName;
	uint16_t m_Port;
	std::vector<SAddressEntry> m_Pending;
	CGameInfoList m_Games;
	bool m_Searching = false;
	std::chrono::steady_clock::time_point m_LastContact = std::chrono::steady_clock::now();
	std::size_t m_NextIndex = 0;
	// The game each peer reported.
	std::map<ENetPeer*, CGameInfo*> m_PeerGames;
	int m_ServiceTimeout = DEFAULT_SERVICE_TIMEOUT;
	double m_RetrySeconds = DEFAULT_RETRY_SECONDS;
};
