// The step from the application's session and network role to those of a game this machine hosts or joins, taken
// back when the game cannot be had: the earlier session is put aside, not left, so that it is the same one again.
#pragma once

#include <memory>

class CEngineApplication;
class CSession;

class CSessionSwitch
{
public:
	// The tried session becomes the application's and this machine takes the role; the earlier session and role are
	// kept aside.
	CSessionSwitch(CEngineApplication& application, std::unique_ptr<CSession> tried, int role);
	// Kept, the tried game stays; the earlier session is let go.
	~CSessionSwitch();
	CSessionSwitch(const CSessionSwitch&) = delete;
	CSessionSwitch& operator=(const CSessionSwitch&) = delete;

	// The tried session is left, its peers given up to the wait (milliseconds) to confirm, and the earlier session and
	// role are the application's again. Once only: later calls do nothing.
	void SwitchBack(int disconnectWait);

private:
	CEngineApplication& m_Application;
	std::unique_ptr<CSession> m_Earlier;
	int m_Role;
	bool m_SwitchedBack = false;
};
