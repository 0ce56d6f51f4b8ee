// Keeps what is typed on the terminal from showing while a password is read from standard input;
// with standard input not a terminal it does nothing.
#pragma once

class CPosixTerminalEcho
{
public:
	// Turns the echo of standard input off.
	CPosixTerminalEcho();
	// Turns it back on.
	~CPosixTerminalEcho();
	CPosixTerminalEcho(const CPosixTerminalEcho&) = delete;
	CPosixTerminalEcho& operator=(const CPosixTerminalEcho&) = delete;

	// Whether standard input is a terminal whose echo is off.
	bool IsHidden() const { return m_Hidden; }

private:
	bool m_Hidden = false;
};
