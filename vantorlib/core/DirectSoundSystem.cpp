/*
 * Loads WAVE images into voices and plays them from a fixed grid of 512 slots by 64 voices. A
 * sound index leads through m_SlotTable to a slot, and the slot leads to its row in m_Voices and
 * in m_Records, which must stay in step. LoadSound, PlaySound and IsPlaying take an index, while
 * the calls that stop, fade, pause or tune a sound take a slot. Volume levels run from 0 to 10000
 * and reach a voice as attenuations from -10000 to 0. FadeOut only queues a slot, so Update has to
 * be called regularly for the fade to move.
 */
#include "core/DirectSoundSystem.h"

#include "core/ByteBuffer.h"
#include "core/ComInitializer.h"
#include "core/File.h"
#include "core/Log.h"
#include "core/SoundBuffer.h"
#include "core/SoundDevice.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
	std::uint32_t ReadLong(const std::uint8_t* bytes)
	{
		// The top byte is widened to unsigned before its shift, because a byte of 0x80 or more
		// shifted by 24 would not fit a signed int.
		return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
	}

	std::uint16_t ReadShort(const std::uint8_t* bytes)
	{
		return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
	}

	// Needs at least 14 readable bytes, which ParseWaveData ensures by refusing shorter format
	// chunks. The bits per sample lie in bytes 14 and 15, so a chunk of 14 or 15 bytes gets 8 bits
	// instead.
	SWaveFormat ReadFormat(const std::uint8_t* bytes, std::uint32_t size)
	{
		SWaveFormat format;
		format.m_FormatTag = ReadShort(bytes);
		format.m_Channels = ReadShort(bytes + 2);
		format.m_SamplesPerSec = ReadLong(bytes + 4);
		format.m_AvgBytesPerSec = ReadLong(bytes + 8);
		format.m_BlockAlign = ReadShort(bytes + 12);
		format.m_BitsPerSample = size >= 16 ? ReadShort(bytes + 14) : 8;
		return format;
	}
}

CDirectSoundSystem::CDirectSoundSystem(std::shared_ptr<CSoundDevice> device)
	: m_Device(std::move(device))
	, m_Voices(static_cast<std::size_t>(MAX_SLOTS) * VOICES)
	, m_Records(static_cast<std::size_t>(MAX_SLOTS) * VOICES)
	, m_FileNames(MAX_SLOTS, "empty")
{
	// With -1 in the table an index that was not loaded fails the range check in GetVoice, so the
	// index calls need no other test for it.
	m_SlotTable.fill(-1);
	CLog("directsoundsystem", __LINE__, LOG_KERNEL_RELEASE) << "Init DirectSound" << std::endl;
	EnsureComInitialized();
	CLog("directsoundsystem", __LINE__, LOG_KERNEL_RELEASE) << "Sound initialised with result " << (m_Device ? 0 : -1) << std::endl;
	if (m_Device == nullptr)
	{
		CLog("directsoundsystem", __LINE__, LOG_VANTOR_ERROR) << "Failed to initialise sound " << std::endl;
	}
	CLog("directsoundsystem", __LINE__, LOG_KERNEL_RELEASE) << "Sound Init Done" << std::endl;
}

CDirectSoundSystem::~CDirectSoundSystem()
{
	m_FadeList.ListClear();
	m_Voices.clear();
}

// The slots lie one after another in the flat vector: slot 3, voice 5 is element 3 * 64 + 5 = 197.
// There is no range check here, so callers must have validated the slot first, usually through
// HasSound.
std::unique_ptr<CSoundBuffer>& CDirectSoundSystem::Voice(std::int32_t slot, std::int32_t voice)
{
	return m_Voices[static_cast<std::size_t>(slot) * VOICES + voice];
}

CDirectSoundSystem::SVoiceRecord& CDirectSoundSystem::Record(std::int32_t slot, std::int32_t voice)
{
	return m_Records[static_cast<std::size_t>(slot) * VOICES + voice];
}

CSoundBuffer* CDirectSoundSystem::GetVoice(std::int32_t slot, std::int32_t voice) const
{
	if (slot < 0 || slot >= MAX_SLOTS || voice < 0 || voice >= VOICES)
	{
		return nullptr;
	}
	return m_Voices[static_cast<std::size_t>(slot) * VOICES + voice].get();
}

CDirectSoundSystem::EVoiceState CDirectSoundSystem::GetVoiceState(std::int32_t slot, std::int32_t voice) const
{
	return m_Records[static_cast<std::size_t>(slot) * VOICES + voice].m_State;
}

std::int32_t CDirectSoundSystem::GetSlot(std::int32_t index) const
{
	return index >= 0 && index < MAX_SOUNDS ? m_SlotTable[index] : -1;
}

bool CDirectSoundSystem::HasSound(std::int32_t slot) const
{
	// Voice 0 stands for the whole slot: LoadSound fills it first and gives the slot no other
	// voices without it.
	return GetVoice(slot, 0) != nullptr;
}

bool CDirectSoundSystem::IsMultiVoice(std::int32_t slot) const
{
	// Voice 1 exists only together with voices 2 to 63, since LoadSound drops an incomplete set.
	// This one test is therefore enough for loops that dereference all 64.
	return GetVoice(slot, 1) != nullptr;
}

std::int32_t CDirectSoundSystem::VoiceCount(std::int32_t slot) const
{
	return IsMultiVoice(slot) ? VOICES : 1;
}

// Slots are handed out in order and UnloadSound does not give them back, so at most 512 loads get
// one in the life of the object. A call refused for its range takes no slot.
bool CDirectSoundSystem::LoadSound(std::int32_t index, std::string file, int multiVoice)
{
	if (index < 0 || index >= MAX_SOUNDS || m_SlotsUsed >= MAX_SLOTS)
	{
		CLog("directsoundsystem", __LINE__, LOG_VANTOR_ERROR)
			<< "Sound " << file << " not loaded: index " << index << " or slot " << m_SlotsUsed << " out of range" << std::endl;
		return false;
	}
	const std::int32_t slot = m_SlotsUsed;
	// A file that is already loaded is duplicated from the slot holding it instead of being read
	// again. HasSound skips slots whose load failed or that were unloaded, as their names remain
	// in m_FileNames. If the duplicate cannot be made, voice 0 stays null and the file is read
	// after all.
	for (std::int32_t i = 0; i < MAX_SLOTS; ++i)
	{
		if (m_FileNames[i] == file && HasSound(i))
		{
			Voice(slot, 0) = m_Device->DuplicateBuffer(*Voice(i, 0));
			break;
		}
	}
	m_FileNames[slot] = file;
	if (Voice(slot, 0) == nullptr)
	{
		Voice(slot, 0) = LoadWaveFile(file, multiVoice == 1);
	}
	// A failed load still takes its slot, so that the indexes of later sounds keep naming their own slots.
	m_SlotTable[index] = slot;
	++m_SlotsUsed;
	if (Voice(slot, 0) == nullptr)
	{
		return false;
	}
	Record(slot, 0).m_State = VOICE_IDLE;
	Record(slot, 0).m_Looping = false;
	if (multiVoice == 1)
	{
		for (std::int32_t voice = 1; voice < VOICES; ++voice)
		{
			Voice(slot, voice) = m_Device->DuplicateBuffer(*Voice(slot, 0));
			Record(slot, voice).m_State = VOICE_IDLE;
			Record(slot, voice).m_Looping = false;
			if (Voice(slot, voice) == nullptr)
			{
				// Without all its voices the sound plays on one.
				for (std::int32_t made = 1; made < voice; ++made)
				{
					Voice(slot, made).reset();
				}
				break;
			}
		}
	}
	return true;
}

std::unique_ptr<CSoundBuffer> CDirectSoundSystem::LoadWaveFile(const std::string& file, bool multiVoice)
{
	static_cast<void>(multiVoice);
	if (file.empty() || !CVirtualFileSystem::FileExists(file))
	{
		CLog("directsoundsystem", __LINE__, LOG_VANTOR_ERROR) << "Couldn't load file: " << file << std::endl;
		return nullptr;
	}
	if (m_Device == nullptr)
	{
		return nullptr;
	}
	CVfsFile input(file, FILE_BINARY, false, "r");
	CByteBuffer bytes;
	if (!bytes.AppendFromFile(input))
	{
		return nullptr;
	}
	return CreateWaveBuffer(*m_Device, bytes.GetData(), static_cast<std::uint32_t>(bytes.GetSize()));
}

std::unique_ptr<CSoundBuffer> CDirectSoundSystem::CreateWaveBuffer(CSoundDevice& device, const std::uint8_t* bytes,
	std::uint32_t size)
{
	SWaveData wave;
	if (!ParseWaveData(bytes, size, wave))
	{
		return nullptr;
	}
	return device.CreateBuffer(ReadFormat(wave.m_Format, wave.m_FormatSize), wave.m_Samples, wave.m_SampleSize);
}

// Returns true as soon as both chunks are found, in whichever order, so anything behind them is
// not examined. The pointers in out point into the caller's image and are valid only as long as it
// is. On false, out may hold one of the two chunks.
bool CDirectSoundSystem::ParseWaveData(const std::uint8_t* bytes, std::uint32_t size, SWaveData& out)
{
	out = SWaveData();
	if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
	{
		return false;
	}
	// The chunks end where the RIFF size says, but never past the image.
	const std::uint64_t end = std::min<std::uint64_t>(8ull + ReadLong(bytes + 4), size);
	// Positions are 64 bits wide so that adding a 32-bit chunk size cannot wrap around and slip
	// past the comparison with end.
	std::uint64_t position = 12;
	while (position + 8 <= end)
	{
		const std::uint8_t* chunk = bytes + position;
		const std::uint32_t chunkSize = ReadLong(chunk + 4);
		const std::uint64_t payload = position + 8;
		if (payload + chunkSize > end)
		{
			return false;
		}
		// The first chunk of each kind counts; a repeated one matches neither branch and is
		// stepped over like an unknown chunk.
		if (out.m_Format == nullptr && std::memcmp(chunk, "fmt ", 4) == 0)
		{
			if (chunkSize < 14)
			{
				return false;
			}
			out.m_Format = bytes + payload;
			out.m_FormatSize = chunkSize;
		}
		else if (out.m_Samples == nullptr && std::memcmp(chunk, "data", 4) == 0)
		{
			out.m_Samples = bytes + payload;
			out.m_SampleSize = chunkSize;
		}
		if (out.m_Format != nullptr && out.m_Samples != nullptr)
		{
			return true;
		}
		// Chunks start at even offsets, so an odd size is followed by one padding byte. A format
		// chunk at 12 with size 16 has its payload at 20 and the next chunk at 36; with size 17
		// the next one is at 38.
		position = payload + chunkSize + (chunkSize & 1);
	}
	return false;
}

void CDirectSoundSystem::UnloadSound(std::int32_t slot)
{
	if (!HasSound(slot))
	{
		return;
	}
	// The count is taken before the loop because it depends on voice 1: once that voice is reset,
	// VoiceCount would answer 1 and the remaining voices would be kept.
	const std::int32_t voices = VoiceCount(slot);
	for (std::int32_t voice = 0; voice < voices; ++voice)
	{
		Voice(slot, voice).reset();
	}
	m_FadeList.RemoveValue(slot);
}

void CDirectSoundSystem::PlaySound(std::int32_t index, int loop, std::int32_t playVolume, int)
{
	if (!m_Enabled || index < 0)
	{
		return;
	}
	const std::int32_t slot = GetSlot(index);
	if (slot < 0 || !HasSound(slot))
	{
		return;
	}
	// Stopping a fading slot silences all its voices, so the new play does not mix with the
	// remains of the old one.
	if (Record(slot, 0).m_State == VOICE_FADING)
	{
		Stop(slot);
	}
	// The first silent voice is taken. If all 64 are busy, or the sound has a single voice, voice
	// 0 is restarted from the beginning.
	std::int32_t chosen = 0;
	if (IsMultiVoice(slot))
	{
		for (std::int32_t voice = 0; voice < VOICES; ++voice)
		{
			if (!Voice(slot, voice)->IsPlaying())
			{
				chosen = voice;
				break;
			}
		}
	}
	CSoundBuffer& buffer = *Voice(slot, chosen);
	SVoiceRecord& record = Record(slot, chosen);
	// The level is scaled by the voice's factor and then shifted to an attenuation: factor 0.5
	// with playVolume 10000 gives 5000 - 10000 = -5000. A refused volume or position is logged and
	// the sound plays regardless.
	const auto attenuation = static_cast<std::int32_t>(static_cast<double>(record.m_PlayFactor) * playVolume) - 10000;
	if (!buffer.SetVolume(attenuation))
	{
		CLog("directsoundsystem", __LINE__, LOG_VANTOR_ERROR) << "Failed to set volume for sound " << slot << std::endl;
	}
	if (!buffer.SetPosition(0))
	{
		CLog("directsoundsystem", __LINE__, LOG_VANTOR_ERROR) << "Failed to reset position for sound " << slot << std::endl;
	}
	buffer.Play(loop == 1);
	record.m_Looping = loop == 1;
	record.m_State = VOICE_STARTED;
	// A slot left in the fade list would have its new sound turned down by the next Update.
	m_FadeList.RemoveValue(slot);
}

void CDirectSoundSystem::Stop(std::int32_t slot)
{
	if (!HasSound(slot))
	{
		return;
	}
	const std::int32_t voices = VoiceCount(slot);
	for (std::int32_t voice = 0; voice < voices; ++voice)
	{
		Voice(slot, voice)->Stop();
	}
	m_FadeList.RemoveValue(slot);
}

// Queues the slot and marks its voices; the volume itself is lowered step by step in Update.
void CDirectSoundSystem::FadeOut(std::int32_t slot)
{
	if (!HasSound(slot))
	{
		return;
	}
	m_FadeList.PushBack(slot);
	const std::int32_t voices = VoiceCount(slot);
	for (std::int32_t voice = 0; voice < voices; ++voice)
	{
		Record(slot, voice).m_State = VOICE_FADING;
	}
}

void CDirectSoundSystem::Pause(std::int32_t slot)
{
	if (!HasSound(slot))
	{
		return;
	}
	const std::int32_t voices = VoiceCount(slot);
	for (std::int32_t voice = 0; voice < voices; ++voice)
	{
		CSoundBuffer& buffer = *Voice(slot, voice);
		// PAUSED marks just the voices that were cut off while sounding, which lets Resume tell
		// them from voices that had already finished.
		if (buffer.IsPlaying())
		{
			buffer.Stop();
			Record(slot, voice).m_State = VOICE_PAUSED;
		}
		else
		{
			Record(slot, voice).m_State = VOICE_IDLE;
		}
	}
	// A pause ends a running fade for good: after Resume the sound goes on at the volume the fade
	// had reached.
	m_FadeList.RemoveValue(slot);
}

void CDirectSoundSystem::Resume(std::int32_t slot)
{
	if (!HasSound(slot))
	{
		return;
	}
	// A single voice is played whatever its state, but it loops only if it was paused while
	// looping. With 64 voices only the paused ones continue. Neither path resets the position,
	// unlike PlaySound.
	if (!IsMultiVoice(slot))
	{
		const SVoiceRecord& record = Record(slot, 0);
		Voice(slot, 0)->Play(record.m_Looping && record.m_State == VOICE_PAUSED);
		return;
	}
	for (std::int32_t voice = 0; voice < VOICES; ++voice)
	{
		const SVoiceRecord& record = Record(slot, voice);
		if (record.m_State == VOICE_PAUSED)
		{
			Voice(slot, voice)->Play(record.m_Looping);
		}
	}
}

void CDirectSoundSystem::SetFrequency(std::int32_t slot, std::int32_t hertz)
{
	if (!HasSound(slot))
	{
		return;
	}
	const std::int32_t clamped = std::clamp(hertz, 100, 200000);
	const std::int32_t voices = VoiceCount(slot);
	for (std::int32_t voice = 0; voice < voices; ++voice)
	{
		Voice(slot, voice)->SetFrequency(clamped);
	}
}

void CDirectSoundSystem::SetPan(std::int32_t slot, std::int32_t pan)
{
	if (!HasSound(slot))
	{
		return;
	}
	const std::int32_t clamped = std::clamp(pan, -10000, 10000);
	const std::int32_t voices = VoiceCount(slot);
	for (std::int32_t voice = 0; voice < voices; ++voice)
	{
		Voice(slot, voice)->SetPan(clamped);
	}
}

// The root makes quiet settings louder than a linear scale would: 0.25 becomes 0.5, which is 50
// percent, level 5000 and attenuation -5000.
void CDirectSoundSystem::SetMasterVolume(float volume)
{
	const float root = static_cast<float>(std::sqrt(volume));
	SetMasterVolumePercent(static_cast<std::int32_t>(static_cast<float>(root * 100.0f)));
}

void CDirectSoundSystem::SetMasterVolumePercent(std::int32_t percent)
{
	m_PlayVolume = percent * 100;
	for (std::int32_t slot = m_SlotsUsed - 1; slot >= 0; --slot)
	{
		SetLevel(slot, percent * 100);
	}
}

// Only a slot that is sounding is changed; a silent one gets its volume from PlaySound when it
// next starts. Level 7500 becomes attenuation -2500, and levels outside 0 to 10000 are clamped
// first.
void CDirectSoundSystem::SetLevel(std::int32_t slot, std::int32_t level)
{
	if (!IsSlotPlaying(slot))
	{
		return;
	}
	const std::int32_t attenuation = std::clamp(level, 0, 10000) - 10000;
	const std::int32_t voices = VoiceCount(slot);
	for (std::int32_t voice = 0; voice < voices; ++voice)
	{
		Voice(slot, voice)->SetVolume(attenuation);
	}
}

// Any volume above zero maps to the upper half of the scale, so 0.5 gives 0.75 and 1 gives 1,
// while zero or less mutes. Slots that are sounding keep their factor.
void CDirectSoundSystem::SetEffectsVolume(float volume)
{
	float scale = 0.0f;
	if (volume > 0.0f)
	{
		scale = std::clamp(static_cast<float>(0.5 * volume + 0.5), 0.0f, 1.0f);
	}
	for (std::int32_t slot = 0; slot < m_SlotsUsed; ++slot)
	{
		if (!IsSlotPlaying(slot))
		{
			SetVolumeScale(scale, slot);
		}
	}
}

void CDirectSoundSystem::SetVolumeScale(float scale, std::int32_t slot)
{
	if (!HasSound(slot))
	{
		return;
	}
	// The play factor is derived afresh from the definition factor, so repeated calls do not
	// multiply up in it: definition 0.8 with scale 0.75 gives 0.6 each time.
	const auto factor = static_cast<float>(static_cast<double>(Record(slot, 0).m_DefinitionFactor) * scale);
	if (!IsMultiVoice(slot))
	{
		Record(slot, 0).m_PlayFactor = factor;
		return;
	}
	for (std::int32_t voice = 0; voice < VOICES; ++voice)
	{
		Record(slot, voice).m_PlayFactor = factor;
	}
	CSoundBuffer& first = *Voice(slot, 0);
	first.SetVolume(static_cast<std::int32_t>(first.GetVolume() * factor));
}

// Stores the sound's own share, 80 percent as 0.8, in all 64 records whether or not the voices
// exist. It is heard only after SetVolumeScale has worked it into the play factor and PlaySound
// has used that.
void CDirectSoundSystem::SetSoundVolume(float percent, std::int32_t slot)
{
	if (!HasSound(slot))
	{
		return;
	}
	const auto factor = static_cast<float>(percent * static_cast<double>(0.01f));
	for (std::int32_t voice = 0; voice < VOICES; ++voice)
	{
		Record(slot, voice).m_DefinitionFactor = factor;
	}
}

bool CDirectSoundSystem::IsPlaying(std::int32_t index)
{
	return IsSlotPlaying(GetSlot(index));
}

bool CDirectSoundSystem::IsSlotPlaying(std::int32_t slot) const
{
	if (!HasSound(slot))
	{
		return false;
	}
	const std::int32_t voices = VoiceCount(slot);
	for (std::int32_t voice = 0; voice < voices; ++voice)
	{
		if (GetVoice(slot, voice)->IsPlaying())
		{
			return true;
		}
	}
	return false;
}

bool CDirectSoundSystem::IsFading(std::int32_t slot)
{
	return HasSound(slot) && Record(slot, 0).m_State == VOICE_FADING;
}

// Turning sound off stops every slot, and PlaySound then returns at once. Turning it on again
// restarts nothing.
void CDirectSoundSystem::SetEnabled(bool enabled)
{
	m_Enabled = enabled;
	if (!enabled)
	{
		for (std::int32_t slot = m_SlotsUsed - 1; slot >= 0; --slot)
		{
			Stop(slot);
		}
	}
}

void CDirectSoundSystem::Update(float time)
{
	const float elapsed = time - m_LastUpdateTime;
	m_LastUpdateTime = time;
	// A full fade covers 10000 levels in three units of time, so an elapsed time of 0.03 lowers
	// the level by 100.
	const auto step = static_cast<std::int32_t>(elapsed * 10000.0f / 3.0f);
	m_FadeList.Lock();
	// Stop, called below, removes the slot from this same list while the loop is walking it, which
	// happens between Lock and Unlock.
	for (std::int32_t slot : m_FadeList)
	{
		if (!HasSound(slot))
		{
			continue;
		}
		// Voice 0 sets the pace for the whole slot: its attenuation is turned back into a level,
		// lowered, and given to all voices. From -4000 with a step of 100 the level is 5900, so
		// the voices go to -4100; at zero or below the slot is stopped.
		const std::int32_t level = Voice(slot, 0)->GetVolume() + 10000 - step;
		if (level > 0)
		{
			SetLevel(slot, level);
		}
		else
		{
			Stop(slot);
		}
	}
	m_FadeList.Unlock();
}
