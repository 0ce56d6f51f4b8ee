// One named text of a message to the player: the key its texts use as a variable and the value put in its place.
#pragma once

#include <cstdint>
#include <string>

class CMessageParameter
{
public:
	CMessageParameter(std::string key, std::string value) : m_Key(std::move(key)), m_Value(std::move(value)) {}

	const std::string& GetKey() const { return m_Key; }
	const std::string& GetValue() const { return m_Value; }

	std::string m_Key;
	std::string m_Value;
	std::int32_t m_FirstWord = 0;
	std::int32_t m_SecondWord = 0;
};
