/*
 * Makes a device texture out of a texture file in memory. CreateFromFileInMemory decodes the bytes
 * into a CTextureImage, checks that the picture suits the wanted kind, notes its size and opacity,
 * pads it if asked, and hands it to MakeLoadedTexture. That creates the cube, volume or flat
 * texture and fills it level by level through locks. A failure at any step leaves the caller's
 * texture reference empty.
 */
#include "graphics/TextureLoader.h"

#include <cstring>

#include "graphics/CubeTexture.h"
#include "graphics/RenderDevice.h"
#include "graphics/Texture.h"
#include "graphics/TextureImage.h"
#include "graphics/VolumeTexture.h"

namespace
{
	// Copies rows of a level of the image into locked memory with its own pitch.
	void CopyTextureRows(uint8_t* to, int32_t toPitch, const uint8_t* from, uint64_t fromPitch, uint32_t rows)
	{
		// The locked memory may have longer rows than the image, so each row starts at its own
		// pitch and only the image's bytes are written: a 12-byte row in a 16-byte pitch leaves 4
		// bytes untouched.
		for (uint32_t row = 0; row < rows; ++row)
			std::memcpy(to + static_cast<size_t>(row) * static_cast<size_t>(toPitch), from + row * fromPitch, static_cast<size_t>(fromPitch));
	}

	uint32_t LoadedLevelWidth(const CTextureImage& image, uint32_t level)
	{
		return CTextureImage::LevelSide(image.GetWidth(), level);
	}

	uint32_t LoadedLevelHeight(const CTextureImage& image, uint32_t level)
	{
		return CTextureImage::LevelSide(image.GetHeight(), level);
	}

	RenderResult FillLoadedFlat(CTexture& texture, const CTextureImage& image)
	{
		for (uint32_t level = 0; level < image.GetLevelCount(); ++level)
		{
			SLockedRect locked;
			// Every level of the image is written whole, so the texture must have at least as many
			// levels as the image. A failed lock stops the filling, and MakeLoadedTexture then
			// drops the texture.
			const RenderResult result = texture.LockRect(level, locked, nullptr, 0);
			if (Failed(result))
				return result;
			// The first face of a cube, or the front slice of a volume.
			CopyTextureRows(static_cast<uint8_t*>(locked.bits), locked.pitch, image.GetBytes(0, level).data(),
				CTextureImage::RowPitch(image.GetFormat(), LoadedLevelWidth(image, level)),
				CTextureImage::RowCount(image.GetFormat(), LoadedLevelHeight(image, level)));
			texture.UnlockRect(level);
		}
		return RESULT_OK;
	}

	RenderResult FillLoadedCube(CCubeTexture& texture, const CTextureImage& image)
	{
		for (uint32_t face = 0; face < CUBEFACE_COUNT; ++face)
		{
			for (uint32_t level = 0; level < image.GetLevelCount(); ++level)
			{
				SLockedRect locked;
				const RenderResult result = texture.LockRect(static_cast<ECubeFace>(face), level, locked, nullptr, 0);
				if (Failed(result))
					return result;
				CopyTextureRows(static_cast<uint8_t*>(locked.bits), locked.pitch, image.GetBytes(face, level).data(),
					CTextureImage::RowPitch(image.GetFormat(), LoadedLevelWidth(image, level)),
					CTextureImage::RowCount(image.GetFormat(), LoadedLevelHeight(image, level)));
				texture.UnlockRect(static_cast<ECubeFace>(face), level);
			}
		}
		return RESULT_OK;
	}

	RenderResult FillLoadedVolume(CVolumeTexture& texture, const CTextureImage& image)
	{
		for (uint32_t level = 0; level < image.GetLevelCount(); ++level)
		{
			SLockedBox locked;
			const RenderResult result = texture.LockBox(level, locked, nullptr, 0);
			if (Failed(result))
				return result;
			// Slices lie in the image without gaps, pitch * rows bytes apart, while the locked box
			// has a slice pitch of its own. For 8 x 8 x 4 pixels of 4 bytes, slice 2 starts at 2 *
			// 32 * 8 = 512 in the image.
			const uint64_t pitch = CTextureImage::RowPitch(image.GetFormat(), LoadedLevelWidth(image, level));
			const uint32_t rows = CTextureImage::RowCount(image.GetFormat(), LoadedLevelHeight(image, level));
			// Depth halves along with the other sides, so a volume 4 deep has 2 slices at level 1.
			const uint32_t depth = CTextureImage::LevelSide(image.GetDepth(), level);
			for (uint32_t slice = 0; slice < depth; ++slice)
				CopyTextureRows(static_cast<uint8_t*>(locked.bits) + static_cast<size_t>(slice) * static_cast<size_t>(locked.slicePitch),
					locked.rowPitch, image.GetBytes(0, level).data() + slice * pitch * rows, pitch, rows);
			texture.UnlockBox(level);
		}
		return RESULT_OK;
	}

	// Makes the device texture of the kind and fills it with the image.
	RenderResult MakeLoadedTexture(CRenderDevice& device, const CTextureImage& image, EResourceType kind, CResourceRef<CBaseTexture>& texture)
	{
		const EFormat format = image.GetFormat();
		const uint32_t levels = image.GetLevelCount();
		RenderResult result = RESULT_OK;
		if (kind == RESOURCE_CUBETEXTURE)
		{
			CResourceRef<CCubeTexture> cube;
			// A cube has one side length, taken from the width; the image's height is not passed
			// on.
			result = device.CreateCubeTexture(image.GetWidth(), levels, 0, format, POOL_MANAGED, cube.Receive());
			if (!Failed(result))
				result = FillLoadedCube(*cube.Get(), image);
			texture = CResourceRef<CBaseTexture>::Share(cube.Get());
		}
		else if (kind == RESOURCE_VOLUMETEXTURE)
		{
			CResourceRef<CVolumeTexture> volume;
			result = device.CreateVolumeTexture(image.GetWidth(), image.GetHeight(), image.GetDepth(), levels, 0, format, POOL_MANAGED,
				volume.Receive());
			if (!Failed(result))
				result = FillLoadedVolume(*volume.Get(), image);
			texture = CResourceRef<CBaseTexture>::Share(volume.Get());
		}
		else
		{
			CResourceRef<CTexture> flat;
			result = device.CreateTexture(image.GetWidth(), image.GetHeight(), levels, 0, format, POOL_MANAGED, flat.Receive());
			if (!Failed(result))
				result = FillLoadedFlat(*flat.Get(), image);
			texture = CResourceRef<CBaseTexture>::Share(flat.Get());
		}
		// Creation may have worked and filling failed, so the reference is cleared here for all
		// three kinds and no half-filled texture gets out.
		if (Failed(result))
			texture.Reset();
		return result;
	}

	const char* LoadedKindName(EResourceType kind)
	{
		return kind == RESOURCE_CUBETEXTURE ? "cube" : kind == RESOURCE_VOLUMETEXTURE ? "volume" : "flat";
	}
}

RenderResult CTextureLoader::CreateFromFileInMemory(CRenderDevice* device, const std::string& name, const uint8_t* data, size_t size,
	EResourceType kind, CResourceRef<CBaseTexture>& texture, SImageInfo& info, std::string& error, bool padToPowerOfTwo)
{
	// Both results are cleared first, so a caller that reuses its variables finds nothing old in
	// them after a failure.
	texture.Reset();
	info = SImageInfo();
	CTextureImage image;
	if (!image.Read(name, data, size, error))
		return RESULT_INVALID_DATA;
	// A flat texture accepts any picture. A volume refuses only cubes, since a flat picture has a
	// depth of 1 and passes as a single slice.
	if ((kind == RESOURCE_CUBETEXTURE && image.GetKind() != CTextureImage::KIND_CUBE)
		|| (kind == RESOURCE_VOLUMETEXTURE && image.GetKind() == CTextureImage::KIND_CUBE))
	{
		error = std::string("the file holds no ") + LoadedKindName(kind) + " texture";
		return RESULT_INVALID_DATA;
	}
	if (device == nullptr)
	{
		error = "there is no render device";
		return RESULT_INVALID_CALL;
	}
	// Taken before padding, which overwrites the image's sides: a 100 x 60 picture reports 100 x
	// 60 although 128 x 64 is stored.
	const SImageInfo read{image.GetWidth(), image.GetHeight(), image.GetDepth(), image.GetLevelCount(), image.GetFormat()};
	// Asked before padding too, because the zero bytes added around a picture with an alpha
	// channel would make an opaque one count as clear.
	const bool opaque = image.IsOpaque();
	if (padToPowerOfTwo && kind == RESOURCE_TEXTURE)
		image.PadToPowerOfTwo();
	const RenderResult result = MakeLoadedTexture(*device, image, kind, texture);
	if (Failed(result))
	{
		error = "the device refused a " + std::string(LoadedKindName(kind)) + " texture of " + std::to_string(image.GetWidth()) + " x "
			+ std::to_string(image.GetHeight()) + " pixels";
		return result;
	}
	// Opacity and info are set only once the texture exists and is filled.
	texture->SetOpaque(opaque);
	info = read;
	return RESULT_OK;
}
