/*
 * Tests the recording device and render system that other graphics tests use in place of real
 * ones. The device keeps the states and resources it is given, answers them back and writes a text
 * line for its calls; the tests read both sides. Failures are scripted beforehand with FailNext,
 * SetCooperativeLevel or FailNextDevice and met by a later call. The system is scripted the same
 * way with modes, formats and multisampling, and the devices it creates write into its log.
 */
#include <gtest/gtest.h>

#include "core/Matrix.h"
#include "graphics/RecordingRenderDevice.h"
#include "graphics/RecordingRenderSystem.h"
#include "graphics/ResourceRef.h"
#include "graphics/Surface.h"
#include "graphics/Texture.h"
#include "graphics/VertexBuffer.h"

namespace
{
	SPresentParameters Screen(uint32_t width, uint32_t height)
	{
		SPresentParameters parameters;
		parameters.backBufferWidth = width;
		parameters.backBufferHeight = height;
		return parameters;
	}
}

TEST(RecordingRenderDevice, StartsWithTheStatesOfAFreshDevice)
{
	CRecordingRenderDevice device(Screen(800, 600));
	EXPECT_EQ(device.GetRenderState(RS_LIGHTING), 1u);
	EXPECT_EQ(device.GetRenderState(RS_CULLMODE), static_cast<uint32_t>(CULL_CCW));
	EXPECT_EQ(device.GetRenderState(RS_ZENABLE), 1u);
	EXPECT_EQ(device.GetRenderState(RS_TEXTUREFACTOR), 0xFFFFFFFFu);
	// Render states are stored as 32-bit words, so a float state such as the point size has to be
	// read back through StateFloat.
	EXPECT_EQ(StateFloat(device.GetRenderState(RS_POINTSIZE)), 1.0f);
	EXPECT_EQ(device.GetTextureStageState(0, TSS_COLOROP), static_cast<uint32_t>(TOP_MODULATE));
	EXPECT_EQ(device.GetTextureStageState(0, TSS_ALPHAOP), static_cast<uint32_t>(TOP_SELECTARG1));
	EXPECT_EQ(device.GetTextureStageState(1, TSS_COLOROP), static_cast<uint32_t>(TOP_DISABLE));
	// Each stage starts with the texture coordinates of its own number, so stage 3 answers 3.
	EXPECT_EQ(device.GetTextureStageState(3, TSS_TEXCOORDINDEX), 3u);
	EXPECT_EQ(device.GetSamplerState(0, SAMP_MINFILTER), static_cast<uint32_t>(TEXF_POINT));
	EXPECT_EQ(device.GetViewport().width, 800u);
	EXPECT_EQ(device.GetViewport().height, 600u);
	// The viewport and the scissor rectangle both start out covering the whole back buffer.
	EXPECT_EQ(device.GetScissorRect().right, 800);
}

TEST(RecordingRenderDevice, AnswersWhatWasSetAndLogsEachCall)
{
	CRecordingRenderDevice device(Screen(64, 64));
	device.SetRenderState(RS_ALPHABLENDENABLE, 1);
	device.SetTextureStageState(1, TSS_COLOROP, TOP_ADD);
	device.SetSamplerState(2, SAMP_ADDRESSU, TADDRESS_CLAMP);
	SMatrix world;
	// The translation is in the fourth row of the matrix, so this moves the world by 5 along x.
	world.m[3][0] = 5.0f;
	device.SetTransform(TRANSFORM_WORLD, world);
	EXPECT_EQ(device.GetRenderState(RS_ALPHABLENDENABLE), 1u);
	EXPECT_EQ(device.GetTextureStageState(1, TSS_COLOROP), static_cast<uint32_t>(TOP_ADD));
	EXPECT_EQ(device.GetSamplerState(2, SAMP_ADDRESSU), static_cast<uint32_t>(TADDRESS_CLAMP));
	EXPECT_EQ(device.GetTransform(TRANSFORM_WORLD).m[3][0], 5.0f);
	// The log was not cleared, yet it holds just the four setters: neither making the device nor
	// the getters above write a line. Enum values are logged as numbers, so TOP_ADD appears as 7.
	EXPECT_EQ(device.GetCalls().GetCalls(), (std::vector<std::string>{"SetRenderState ALPHABLENDENABLE 1", "SetTextureStageState 1 COLOROP 7",
		"SetSamplerState 2 ADDRESSU 3", "SetTransform WORLD"}));
	// Stages and lights are numbered from 0, so the maximum itself is the first number to be
	// refused.
	EXPECT_EQ(device.SetTextureStageState(MAX_TEXTURE_STAGES, TSS_COLOROP, TOP_ADD), RESULT_INVALID_CALL);
	EXPECT_EQ(device.LightEnable(MAX_LIGHTS, true), RESULT_INVALID_CALL);
}

// The Change calls set a state, a texture or a program only when the device holds another: what a fresh device already
// has is not set, a new value is, and the same value again is not.
TEST(RecordingRenderDevice, ChangeSetsOnlyWhatDiffers)
{
	CRecordingRenderDevice device(Screen(64, 64));
	CResourceRef<CTexture> texture;
	ASSERT_EQ(device.CreateTexture(4, 4, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, texture.Receive()), RESULT_OK);
	// Drops the line of CreateTexture, so the comparison below sees only what the Change calls
	// passed on.
	device.GetCalls().Clear();
	// In the first round four of the nine calls differ from the fresh device and reach the log;
	// the second round repeats them all and must add nothing.
	for (int round = 0; round < 2; ++round)
	{
		device.ChangeRenderState(RS_LIGHTING, 1);
		device.ChangeRenderState(RS_ALPHABLENDENABLE, 1);
		device.ChangeTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
		device.ChangeTextureStageState(1, TSS_COLOROP, TOP_ADD);
		device.ChangeSamplerState(0, SAMP_MINFILTER, TEXF_POINT);
		device.ChangeSamplerState(0, SAMP_MAGFILTER, TEXF_LINEAR);
		device.ChangeTexture(0, nullptr);
		device.ChangeTexture(1, texture.Get());
		device.ChangeShaderProgram(nullptr);
	}
	EXPECT_EQ(device.GetCalls().GetCalls(), (std::vector<std::string>{"SetRenderState ALPHABLENDENABLE 1", "SetTextureStageState 1 COLOROP 7",
		"SetSamplerState 0 MAGFILTER 2", "SetTexture 1 set"}));
	EXPECT_EQ(device.GetTexture(1), texture.Get());
}

TEST(RecordingRenderDevice, AScriptedFailureRefusesOneCall)
{
	CRecordingRenderDevice device(Screen(64, 64));
	device.FailNext("CreateTexture", RESULT_OUT_OF_VIDEO_MEMORY);
	// A pointer that is not null shows that the failed call itself sets it to null; it is never
	// dereferenced.
	CTexture* texture = reinterpret_cast<CTexture*>(1);
	EXPECT_EQ(device.CreateTexture(16, 16, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, &texture), RESULT_OUT_OF_VIDEO_MEMORY);
	EXPECT_EQ(texture, nullptr);
	// The scripted failure was used up by the first call. Zero levels ask for the full chain, 16,
	// 8, 4, 2 and 1, which makes five.
	ASSERT_EQ(device.CreateTexture(16, 16, 0, 0, FORMAT_A8R8G8B8, POOL_MANAGED, &texture), RESULT_OK);
	EXPECT_EQ(texture->GetLevelCount(), 5u);
	texture->Release();
}

TEST(RecordingRenderDevice, ALostDeviceFailsUntilItIsResetOnceItCanBe)
{
	CRecordingRenderDevice device(Screen(64, 64));
	EXPECT_EQ(device.Present(), RESULT_OK);
	// While the device is lost, Reset is refused too; it works only after the level has moved on
	// to RESULT_DEVICE_NOT_RESET.
	device.SetCooperativeLevel(RESULT_DEVICE_LOST);
	EXPECT_EQ(device.TestCooperativeLevel(), RESULT_DEVICE_LOST);
	EXPECT_EQ(device.Present(), RESULT_DEVICE_LOST);
	EXPECT_EQ(device.Reset(Screen(64, 64)), RESULT_DEVICE_LOST);
	device.SetCooperativeLevel(RESULT_DEVICE_NOT_RESET);
	// Present reports the device as lost in both states; only TestCooperativeLevel tells whether a
	// reset is possible yet.
	EXPECT_EQ(device.Present(), RESULT_DEVICE_LOST);
	// Changed so that the reset can be seen to bring the default back. The reset also takes the
	// new size for the back buffer and the viewport.
	device.SetRenderState(RS_LIGHTING, 0);
	EXPECT_EQ(device.Reset(Screen(128, 32)), RESULT_OK);
	EXPECT_EQ(device.TestCooperativeLevel(), RESULT_OK);
	EXPECT_EQ(device.GetRenderState(RS_LIGHTING), 1u);
	CResourceRef<CSurface> backBuffer;
	ASSERT_EQ(device.GetBackBuffer(backBuffer.Receive()), RESULT_OK);
	EXPECT_EQ(backBuffer->GetDesc().width, 128u);
	EXPECT_EQ(device.GetViewport().height, 32u);
}

TEST(RecordingRenderDevice, ScenesDoNotNest)
{
	CRecordingRenderDevice device(Screen(64, 64));
	EXPECT_EQ(device.EndScene(), RESULT_INVALID_CALL);
	EXPECT_EQ(device.BeginScene(), RESULT_OK);
	// The refused second BeginScene leaves the first scene open, so the EndScene after it still
	// succeeds.
	EXPECT_EQ(device.BeginScene(), RESULT_INVALID_CALL);
	EXPECT_EQ(device.EndScene(), RESULT_OK);
}

TEST(RecordingRenderDevice, ARenderTargetTakesTheViewportAndIsHandedOutWithAReference)
{
	CRecordingRenderDevice device(Screen(64, 64));
	CResourceRef<CTexture> texture;
	ASSERT_EQ(device.CreateTexture(32, 16, 1, USAGE_RENDERTARGET, FORMAT_A8R8G8B8, POOL_DEFAULT, texture.Receive()), RESULT_OK);
	CResourceRef<CSurface> level(texture->GetSurfaceLevel(0));
	ASSERT_EQ(device.SetRenderTarget(0, level.Get()), RESULT_OK);
	// The viewport was 64 x 64 and shrinks to the target's size, so code that wants another
	// viewport must set it after the render target.
	EXPECT_EQ(device.GetViewport().width, 32u);
	EXPECT_EQ(device.GetViewport().height, 16u);
	CResourceRef<CSurface> current;
	ASSERT_EQ(device.GetRenderTarget(0, current.Receive()), RESULT_OK);
	EXPECT_EQ(current.Get(), level.Get());
	SLockedRect locked;
	// A render target in the default pool cannot be locked.
	EXPECT_EQ(current->LockRect(locked, nullptr, 0), RESULT_INVALID_CALL);
	// Only target 0 is accepted here, and it cannot be set to null.
	EXPECT_EQ(device.SetRenderTarget(1, level.Get()), RESULT_INVALID_CALL);
	EXPECT_EQ(device.SetRenderTarget(0, nullptr), RESULT_INVALID_CALL);
}

TEST(RecordingRenderDevice, KeepsBoundResourcesAliveAfterTheirOwnerLetsGo)
{
	CRecordingRenderDevice device(Screen(64, 64));
	CVertexBuffer* buffer = nullptr;
	ASSERT_EQ(device.CreateVertexBuffer(64, USAGE_WRITEONLY, FVF_XYZ, POOL_MANAGED, &buffer), RESULT_OK);
	device.SetStreamSource(0, buffer, 0, 12);
	// The test gives up its reference and the one left belongs to the stream binding, which keeps
	// the pointer usable for the two checks below.
	EXPECT_EQ(buffer->Release(), 1u);
	EXPECT_EQ(device.GetStreamSource(0), buffer);
	EXPECT_EQ(device.GetStreamSource(0)->GetDesc().length, 64u);
	// Unbinding drops that last reference, so the buffer must not be used from here on.
	device.SetStreamSource(0, nullptr, 0, 0);
	EXPECT_EQ(device.GetStreamSource(0), nullptr);
}

TEST(RecordingRenderDevice, DrawsFromMemoryUnbindStreamZero)
{
	CRecordingRenderDevice device(Screen(64, 64));
	CResourceRef<CVertexBuffer> buffer;
	ASSERT_EQ(device.CreateVertexBuffer(64, 0, FVF_XYZ, POOL_MANAGED, buffer.Receive()), RESULT_OK);
	device.SetStreamSource(0, buffer.Get(), 0, 12);
	// Nine floats are one triangle: three vertices of three floats, 12 bytes each, the stride
	// passed below.
	const float vertices[9] = {};
	EXPECT_EQ(device.DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, 1, vertices, 12), RESULT_OK);
	// Drawing from memory leaves stream 0 empty, so a buffer bound before has to be set again for
	// the next draw from it.
	EXPECT_EQ(device.GetStreamSource(0), nullptr);
	EXPECT_EQ(device.GetCalls().GetCalls().back(), "DrawPrimitiveUP TRIANGLELIST 1 12");
	EXPECT_EQ(device.DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, 1, nullptr, 12), RESULT_INVALID_CALL);
}

TEST(RecordingRenderSystem, OffersWhatTheTestScripted)
{
	CRecordingRenderSystem system;
	system.AddMode(0, SDisplayModeInfo{1280, 1024, 60, FORMAT_X8R8G8B8});
	system.AddMode(0, SDisplayModeInfo{1280, 1024, 75, FORMAT_X8R8G8B8});
	system.SupportMultiSample(4, 2);
	system.RefuseFormat(FORMAT_R16F);
	EXPECT_EQ(system.GetAdapterCount(), 1u);
	EXPECT_EQ(system.GetAdapterModeCount(0, FORMAT_X8R8G8B8), 2u);
	// Modes are counted by format, and both were added as X8R8G8B8.
	EXPECT_EQ(system.GetAdapterModeCount(0, FORMAT_A8R8G8B8), 0u);
	SDisplayModeInfo mode;
	// Modes come back in the order they were added, so index 1 is the one with 75 Hz.
	ASSERT_EQ(system.EnumAdapterModes(0, FORMAT_X8R8G8B8, 1, mode), RESULT_OK);
	EXPECT_EQ(mode.refreshRate, 75u);
	uint32_t quality = 0;
	// The 4 samples scripted above answer with their quality count of 2; 8 samples were not
	// scripted and are refused. The quality pointer may be null.
	EXPECT_EQ(system.CheckDeviceMultiSampleType(0, DEVICE_HAL, FORMAT_X8R8G8B8, true, 4, &quality), RESULT_OK);
	EXPECT_EQ(quality, 2u);
	EXPECT_EQ(system.CheckDeviceMultiSampleType(0, DEVICE_HAL, FORMAT_X8R8G8B8, true, 8, nullptr), RESULT_NOT_AVAILABLE);
	EXPECT_EQ(system.CheckDeviceFormat(0, DEVICE_HAL, FORMAT_X8R8G8B8, USAGE_RENDERTARGET, RESOURCE_TEXTURE, FORMAT_R16F), RESULT_NOT_AVAILABLE);
	// A format is supported as a render target unless it was refused, as R16F was; the depth
	// format D24S8 is refused as a plain texture without any script.
	EXPECT_EQ(system.CheckDeviceFormat(0, DEVICE_HAL, FORMAT_X8R8G8B8, USAGE_RENDERTARGET, RESOURCE_TEXTURE, FORMAT_R32F), RESULT_OK);
	EXPECT_EQ(system.CheckDeviceFormat(0, DEVICE_HAL, FORMAT_X8R8G8B8, 0, RESOURCE_TEXTURE, FORMAT_D24S8), RESULT_NOT_AVAILABLE);
}

TEST(RecordingRenderSystem, MakesRecordingDevicesThatLogIntoItsLog)
{
	CRecordingRenderSystem system;
	system.FailNextDevice(RESULT_NOT_AVAILABLE);
	// Declared after the system, so it is destroyed first, while the log it writes into still
	// exists.
	std::unique_ptr<CRenderDevice> device;
	EXPECT_EQ(system.CreateDevice(0, DEVICE_HAL, CREATE_HARDWARE_VERTEXPROCESSING, Screen(640, 480), device), RESULT_NOT_AVAILABLE);
	EXPECT_EQ(device, nullptr);
	ASSERT_EQ(system.CreateDevice(0, DEVICE_HAL, CREATE_SOFTWARE_VERTEXPROCESSING, Screen(640, 480), device), RESULT_OK);
	device->BeginScene();
	// The failed creation is logged as well. Each line gives the adapter, the device type, the
	// creation flags, 64 for hardware and 32 for software vertex processing, and the size.
	EXPECT_EQ(system.GetCalls().GetCalls(), (std::vector<std::string>{"CreateDevice 0 1 64 640 480", "CreateDevice 0 1 32 640 480", "BeginScene"}));
	// The system has one adapter, number 0, so adapter 1 is an invalid call.
	EXPECT_EQ(system.CreateDevice(1, DEVICE_HAL, 0, Screen(640, 480), device), RESULT_INVALID_CALL);
}
