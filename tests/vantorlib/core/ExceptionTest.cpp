/*
 * Checks that exceptions of different kinds render one report from source, line and description,
 * and that handlers select them by type. Whole strings are compared, so the wording and
 * punctuation of the report are fixed too. The handler tests throw by value and catch by const
 * reference, which avoids slicing and keeps data of the derived class, such as the TCP error code,
 * reachable.
 */
#include <gtest/gtest.h>

#include "core/ChoiceException.h"
#include "core/ClockException.h"
#include "core/ComInitException.h"
#include "core/DatabaseException.h"
#include "core/FileException.h"
#include "core/SoundException.h"
#include "core/TcpException.h"
#include "core/ThreadException.h"

TEST(Exception, ReportTextNamesFileLineAndDescription)
{
	EXPECT_EQ(CThreadException("winthread", 42, "Thread Creation failed!").GetText(),
		"Exception in: winthread, line: 42. Description: Thread Creation failed!");
	// The line number keeps its sign, and an empty description still leaves the blank after the
	// last colon.
	EXPECT_EQ(CException("c:\\src\\core\\file.cpp", -7, "").GetText(),
		"Exception in: c:\\src\\core\\file.cpp, line: -7. Description: ");
}

TEST(Exception, EveryKindBuildsTheSameReport)
{
	const std::string expected = "Exception in: com, line: 9. Description: Com initialization failed!";
	// The TCP entry takes a fourth argument, 10054, which must not appear in the text.
	const CException* kinds[] = {
		new CFileException("com", 9, "Com initialization failed!"),
		new CThreadException("com", 9, "Com initialization failed!"),
		new CClockException("com", 9, "Com initialization failed!"),
		new CComInitException("com", 9, "Com initialization failed!"),
		new CTcpException("com", 9, "Com initialization failed!", 10054),
		new CChoiceException("com", 9, "Com initialization failed!"),
		new CDatabaseException("com", 9, "Com initialization failed!"),
		new CSoundException("com", 9, "Com initialization failed!"),
	};
	for (const CException* kind : kinds)
	{
		EXPECT_EQ(kind->GetText(), expected);
		// Deleting through the base pointer relies on a virtual destructor in CException.
		delete kind;
	}
}

TEST(Exception, HandlersCatchByKind)
{
	// Set only in the base handler, so an exception that never arrives fails the test as well.
	bool caughtAsBase = false;
	try
	{
		throw CFileException("discfile", 12, "Could not open file: a.txt");
	}
	catch (const CClockException&)
	{
		FAIL() << "a file exception is not a clock exception";
	}
	catch (const CException& e)
	{
		caughtAsBase = true;
		EXPECT_EQ(e.GetDescription(), "Could not open file: a.txt");
	}
	EXPECT_TRUE(caughtAsBase);
	EXPECT_THROW(throw CFileException("discfile", 1, ""), CFileException);
}

TEST(Exception, TcpExceptionKeepsItsErrorCodeInTheHandler)
{
	try
	{
		throw CTcpException("tcpclient", 5, "connect failed", 111);
	}
	catch (const CTcpException& e)
	{
		EXPECT_EQ(e.GetErrorCode(), 111);
		EXPECT_EQ(e.GetLine(), 5);
		EXPECT_EQ(e.GetSourceFile(), "tcpclient");
	}
}
