#include "platform/PosixTerminalEcho.h"

#include <termios.h>
#include <unistd.h>

namespace
{
	// The terminal as it was before the echo went off; one password is read at a time.
	termios g_EchoSavedTerminal;
}

CPosixTerminalEcho::CPosixTerminalEcho()
{
	if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &g_EchoSavedTerminal) != 0)
		return;
	termios hidden = g_EchoSavedTerminal;
	hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
	m_Hidden = tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden) == 0;
}

CPosixTerminalEcho::~CPosixTerminalEcho()
{
	if (m_Hidden)
		tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_EchoSavedTerminal);
}
