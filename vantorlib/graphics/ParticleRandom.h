// The random numbers of particles, flares and smoke: generators of their own, seeded by the type, so that drawing
// them never moves the synchronised stream and every run of a type places its particles alike.
#pragma once

#include <cstdint>
#include <string>

#include "core/Random.h"

// A draw in [0, 1).
inline float DrawParticleUnit(CRandom& random)
{
	return static_cast<float>(random.GetNext()) / 1073676290.0f;
}

// The seed of a type's generator: a hash of its name, never 0.
inline uint32_t ParticleSeed(const std::string& name)
{
	uint32_t hash = 2166136261u;
	for (const char c : name)
		hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
	return hash != 0 ? hash : 1;
}
