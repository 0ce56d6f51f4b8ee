// What screens of the front end, the in-game lobby and the lobby client hear from a session.
#pragma once

// Event codes a session reports to its listeners.
enum ESessionEvent : int
{
	SESSION_EVENT_CONNECTED = 0,
	SESSION_EVENT_SERVER_LOST = 3,
	SESSION_EVENT_CLIENT_LOST = 5,
	SESSION_EVENT_CLIENT_ADMITTED = 6,
	SESSION_EVENT_SYNCHRONIZING = 8,
	SESSION_EVENT_DROPPED = 9,
	SESSION_EVENT_HOST_LOST = 11,
};

class CSessionListener
{
public:
	virtual ~CSessionListener() = default;
	virtual void OnSessionEvent(int event) = 0;
};
