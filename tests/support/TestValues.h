// Values that tests write as text or numbers: fixed-point numbers by their raw thousandths or their script text,
// dates by their text, byte buffers by the string of their bytes.
#pragma once

#include "core/ByteBuffer.h"
#include "core/Date.h"
#include "core/FixedPoint.h"

#include <string>

inline CFixedPoint Raw(int raw)
{
	return CFixedPoint::FromRaw(raw);
}

inline CFixedPoint Fixed(const char* text)
{
	return CFixedPoint::Parse(text);
}

inline CDate Date(const char* text)
{
	return CDate::FromString(text);
}

inline CByteBuffer FromString(const std::string& text)
{
	return CByteBuffer(text.data(), text.size());
}

inline std::string Bytes(const CByteBuffer& buffer)
{
	return std::string(buffer.GetBytes().begin(), buffer.GetBytes().end());
}
