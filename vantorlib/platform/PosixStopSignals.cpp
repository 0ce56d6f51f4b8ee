#include "platform/PosixStopSignals.h"

#include "core/StopRequest.h"

#include <csignal>

namespace
{
	const int STOP_SIGNALS[] = {SIGINT, SIGTERM};

	void OnStopSignal(int signal)
	{
		CStopRequest::Raise(signal);
	}
}

void CPosixStopSignals::Install()
{
	struct sigaction action = {};
	action.sa_handler = OnStopSignal;
	sigemptyset(&action.sa_mask);
	// The handler is used once; the next signal takes the default action and ends the process.
	action.sa_flags = SA_RESETHAND | SA_RESTART;
	for (int signal : STOP_SIGNALS)
		sigaction(signal, &action, nullptr);
}

void CPosixStopSignals::Remove()
{
	struct sigaction action = {};
	action.sa_handler = SIG_DFL;
	sigemptyset(&action.sa_mask);
	for (int signal : STOP_SIGNALS)
		sigaction(signal, &action, nullptr);
}
