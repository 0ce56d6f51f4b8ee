// Raised by the TCP client and server; carries the socket layer's error number.
#pragma once

#include "core/Exception.h"

class CTcpException : public CException
{
public:
	CTcpException(const std::string& sourceFile, int line, const std::string& description, int errorCode)
		: CException(sourceFile, line, description)
		, m_ErrorCode(errorCode)
	{
	}

	int GetErrorCode() const { return m_ErrorCode; }

private:
	int m_ErrorCode;
};
