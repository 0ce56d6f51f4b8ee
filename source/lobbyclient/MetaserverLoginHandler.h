// The client end of the lobby login: posts the login under a fresh engine id of its own, which the
// server's answer names, keeps the result and the user record and tells its listeners. The name and
// password of the settings' offline preview answer at once without a server.
#pragma once

#include "lobbyclient/LobbyUserRecord.h"
#include "metaserver/MetaserverHandler.h"

#include <string>
#include <vector>

class CLoginListener;
class CSession;

// The results a login can end in; the server sends 0 to 3 and 5 to 8.
enum ELoginResult : int
{
	// Not answered yet; from the server, the login could not be checked now.
	LOGIN_RESULT_NONE = 0,
	LOGIN_RESULT_OK = 1,
	LOGIN_RESULT_BAD_PASSWORD = 2,
	LOGIN_RESULT_BAD_USER = 3,
	LOGIN_RESULT_OFFLINE = 4,
	LOGIN_RESULT_BANNED = 5,
	LOGIN_RESULT_LOGGED_IN = 6,
	// Too many failed logins: the answer names the seconds to wait.
	LOGIN_RESULT_SLOWED = 7,
	// Too many logins wait for the account at once.
	LOGIN_RESULT_CROWDED = 8,
};

class CMetaserverLoginHandler : public CMetaserverHandler
{
public:
	// The lobby session may be none (an offline preview); with one the handler takes a dynamic id.
	explicit CMetaserverLoginHandler(CSession* session);

	// True when both are exactly the offline preview's name of the settings.
	static bool IsOfflinePreview(const std::string& name, const std::string& password);

	void AddListener(CLoginListener* listener);
	void RemoveListener(CLoginListener* listener);
	// Keeps the user record; the offline preview answers with result 4 at once, any other login is
	// posted to the server with the device key kept for the account on the server of the settings.
	void Login(const std::string& name, const std::string& password);
	// Keeps the server's new device key for the account (CLobbyDeviceKeys).
	void OnDeviceKey(const std::string& key) override;
	void OnLoginResponse(int result, uint32_t userId, int userType, int retrySeconds) override;

	int GetResult() const { return m_Result; }
	// The seconds the server asked to wait, with LOGIN_RESULT_SLOWED.
	int GetRetrySeconds() const { return m_RetrySeconds; }
	int GetUserType() const { return m_UserType; }
	const SLobbyUserRecord& GetUser() const { return m_User; }

private:
	std::vector<CLoginListener*> m_Listeners;
	int m_Result = LOGIN_RESULT_NONE;
	int m_UserType = 0;
	int m_RetrySeconds = 0;
	CSession* m_Session;
	SLobbyUserRecord m_User;
};
