// The engine id pair {type, id} that names an object alike on every machine of a game.
#pragma once

#include <compare>
#include <cstdint>

class CIdPair
{
public:
	// Static types run up to this value; dynamic types are this plus the machine id.
	static constexpr uint32_t LAST_STATIC_TYPE = 4712;

	uint32_t type = 0;
	uint32_t id = 0;

	constexpr CIdPair() = default;
	constexpr CIdPair(uint32_t type_, uint32_t id_) : type(type_), id(id_) {}

	constexpr bool IsNull() const { return type == 0 && id == 0; }
	constexpr bool IsDynamic() const { return type > LAST_STATIC_TYPE; }

	// The key of every id-keyed table: the type in the upper 16 bits, the id in the lower (wrapping).
	constexpr uint32_t GetHashKey() const { return type * 65536u + id; }

	friend constexpr bool operator==(const CIdPair&, const CIdPair&) = default;
	friend constexpr auto operator<=>(const CIdPair&, const CIdPair&) = default;
};
