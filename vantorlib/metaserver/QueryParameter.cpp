#include "metaserver/QueryParameter.h"

#include <charconv>

std::string CQueryParameter::ToText() const
{
	switch (m_Kind)
	{
	case INTEGER:
		return std::to_string(m_Integer);
	case REAL:
		return RealToText(m_Real);
	case TEXT:
		break;
	}
	return m_Text;
}

std::string RealToText(double value)
{
	char text[32];
	const std::to_chars_result written = std::to_chars(text, text + sizeof(text), value);
	return std::string(text, written.ptr);
}
