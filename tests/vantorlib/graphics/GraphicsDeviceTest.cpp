#include "GfxFolder.h"
#include "GraphicsFixture.h"

#include "graphics/DeviceListener.h"
#include "graphics/RecordingRenderDevice.h"
#include "graphics/RenderNames.h"
#include "graphics/Texture.h"
#include "graphics/Viewport.h"

#include <chrono>

namespace
{
	// A holder of device resources that notes what it hears; it can remove itself on the first loss.
	class CHeardListener : public CDeviceListener
	{
	public:
		explicit CHeardListener(std::vector<std::string>& heard, std::string name) : m_Heard(heard), m_Name(std::move(name)) {}
		void OnLostDevice() override
		{
			m_Heard.push_back(m_Name + " lost");
			if (m_RemoveFrom != nullptr)
				m_RemoveFrom->RemoveDeviceResource(this);
		}
		void OnResetDevice() override { m_Heard.push_back(m_Name + " reset"); }

		std::vector<std::string>& m_Heard;
		std::string m_Name;
		CGraphics* m_RemoveFrom = nullptr;
	};

	class DeviceLoss : public CGraphicsFixture
	{
	protected:
		void SetUp() override
		{
			CGraphicsFixture::SetUp();
			MakeGraphics();
			ASSERT_TRUE(m_Graphics->HasDevice());
		}

		CRecordingRenderDevice& Device() { return *static_cast<CRecordingRenderDevice*>(m_Graphics->GetDevice()); }

		// Loses the device and lets the frames find it lost; the next RestoreDevice resets it.
		void LoseDevice()
		{
			Device().SetCooperativeLevel(RESULT_DEVICE_LOST);
			EXPECT_FALSE(m_Graphics->RestoreDevice());
			Device().SetCooperativeLevel(RESULT_DEVICE_NOT_RESET);
		}

		std::vector<std::string> m_Heard;
	};
}

// Alt-tab out of full screen: a frame finds the device lost (after a wait) and draws nothing; frames stay empty while it
// is lost; the first frame that can reset it tells every listener once of the loss and the reset, logs the memory
// before and after, and still draws nothing; the frame after draws again.
TEST_F(DeviceLoss, AnAltTabIsWaitedOutResetAndHeardOnce)
{
	CHeardListener first(m_Heard, "first");
	CHeardListener second(m_Heard, "second");
	m_Graphics->AddDeviceResource(&first);
	m_Graphics->AddDeviceResource(&second);
	EXPECT_TRUE(m_Graphics->RestoreDevice());
	Device().SetCooperativeLevel(RESULT_DEVICE_LOST);
	const auto start = std::chrono::steady_clock::now();
	EXPECT_FALSE(m_Graphics->RestoreDevice());
	EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
	EXPECT_FALSE(m_Graphics->IsDeviceReady());
	EXPECT_FALSE(m_Graphics->RestoreDevice());
	EXPECT_TRUE(m_Heard.empty());
	Device().SetCooperativeLevel(RESULT_DEVICE_NOT_RESET);
	EXPECT_FALSE(m_Graphics->RestoreDevice());
	EXPECT_EQ(m_Heard, (std::vector<std::string>{"first lost", "second lost", "first reset", "second reset"}));
	EXPECT_EQ(LinesStarting(LOG_KERNEL_RELEASE, "Used video memory before alt tab: ").size(), 1u);
	EXPECT_EQ(LinesStarting(LOG_KERNEL_RELEASE, "Used video memory after alt tab: ").size(), 1u);
	EXPECT_TRUE(m_Graphics->WasReset());
	EXPECT_TRUE(m_Graphics->IsDeviceReady());
	EXPECT_TRUE(m_Graphics->RestoreDevice());
	EXPECT_EQ(m_Heard.size(), 4u);
	m_Graphics->RemoveDeviceResource(&first);
	m_Graphics->RemoveDeviceResource(&second);
}

// A failed reset is tried again at the next frame; nothing is restored meanwhile.
TEST_F(DeviceLoss, AFailedResetIsTriedAgainNextFrame)
{
	CHeardListener listener(m_Heard, "one");
	m_Graphics->AddDeviceResource(&listener);
	LoseDevice();
	Device().FailNext("Reset", RESULT_DEVICE_LOST);
	EXPECT_FALSE(m_Graphics->RestoreDevice());
	EXPECT_EQ(m_Heard, (std::vector<std::string>{"one lost"}));
	EXPECT_FALSE(m_Graphics->IsDeviceReady());
	EXPECT_FALSE(m_Graphics->RestoreDevice());
	EXPECT_TRUE(m_Graphics->IsDeviceReady());
	EXPECT_EQ(m_Heard, (std::vector<std::string>{"one lost", "one lost", "one reset"}));
	m_Graphics->RemoveDeviceResource(&listener);
}

// The list of listeners: removing one never added changes nothing, one added twice hears twice, and one that removes
// itself while it hears leaves the others heard in order.
TEST_F(DeviceLoss, ListenersAreHeardAsRegistered)
{
	CHeardListener twice(m_Heard, "twice");
	CHeardListener leaving(m_Heard, "leaving");
	CHeardListener last(m_Heard, "last");
	CHeardListener stranger(m_Heard, "stranger");
	leaving.m_RemoveFrom = m_Graphics.get();
	m_Graphics->AddDeviceResource(&twice);
	m_Graphics->AddDeviceResource(&leaving);
	m_Graphics->AddDeviceResource(&twice);
	m_Graphics->AddDeviceResource(&last);
	m_Graphics->RemoveDeviceResource(&stranger);
	m_Graphics->ChangeDisplayMode(800, 600, 0, false);
	EXPECT_EQ(m_Heard, (std::vector<std::string>{"twice lost", "leaving lost", "twice lost", "last lost", "twice reset", "twice reset",
						   "last reset"}));
	m_Graphics->RemoveDeviceResource(&twice);
	m_Graphics->RemoveDeviceResource(&twice);
	m_Graphics->RemoveDeviceResource(&last);
}

// A new window size or mode rebuilds the back buffer at that size; a refused reset is logged with its code and left to
// the next frames, which run the whole cycle.
TEST_F(DeviceLoss, ADisplayChangeRebuildsTheBackBufferOrIsLeftToTheFrames)
{
	m_Graphics->ChangeDisplayMode(640, 400, 0, false);
	EXPECT_EQ(LinesStarting(LOG_KERNEL_RELEASE, "Reset occurred.").size(), 1u);
	EXPECT_EQ(Device().GetPresentParameters().backBufferWidth, 640u);
	EXPECT_EQ(Device().GetPresentParameters().backBufferHeight, 400u);
	EXPECT_TRUE(Device().GetPresentParameters().windowed);
	EXPECT_EQ(m_Graphics->GetScreenWidth(), 640);
	EXPECT_EQ(m_Graphics->GetDefaultViewport()->GetViewportRect().height, 400u);
	EXPECT_TRUE(m_Graphics->WasReset());

	m_Graphics->SetWasReset(false);
	Device().FailNext("Reset", RESULT_DEVICE_LOST);
	m_Graphics->ChangeDisplayMode(1024, 768, 60, true);
	const std::vector<std::string> failed = LinesStarting(LOG_VANTOR_ERROR, "Reset failed.  HRESULT: ");
	ASSERT_EQ(failed.size(), 1u);
	EXPECT_NE(failed[0].find(std::to_string(static_cast<int32_t>(RESULT_DEVICE_LOST)) + "   " + GetRenderResultName(RESULT_DEVICE_LOST)),
		std::string::npos)
		<< failed[0];
	EXPECT_FALSE(m_Graphics->WasReset());
	Device().SetCooperativeLevel(RESULT_DEVICE_NOT_RESET);
	EXPECT_FALSE(m_Graphics->RestoreDevice());
	EXPECT_FALSE(m_Graphics->RestoreDevice());
	EXPECT_TRUE(m_Graphics->WasReset());
	EXPECT_TRUE(m_Graphics->RestoreDevice());
	EXPECT_EQ(Device().GetPresentParameters().backBufferWidth, 1024u);
	EXPECT_FALSE(Device().GetPresentParameters().windowed);
}

// Presenting on a device that was lost stops the frames until it is back; the presented frames still count.
TEST_F(DeviceLoss, ALostPresentMakesTheDeviceNotReadyAndStillCounts)
{
	const uint32_t before = m_Graphics->GetPresentedFrameCount();
	EXPECT_EQ(m_Graphics->Present(), RESULT_OK);
	Device().SetCooperativeLevel(RESULT_DEVICE_LOST);
	EXPECT_EQ(m_Graphics->Present(), RESULT_DEVICE_LOST);
	EXPECT_FALSE(m_Graphics->IsDeviceReady());
	Device().GetCalls().Clear();
	EXPECT_EQ(m_Graphics->Present(), RESULT_OK);
	EXPECT_EQ(Device().GetCalls().Count("Present"), 0);
	EXPECT_EQ(m_Graphics->GetPresentedFrameCount(), before + 3);
}

// The memory report: the figures by kind where the driver tells them, else the one line that says it cannot.
TEST_F(DeviceLoss, TheMemoryReportListsEveryKindOrSaysItCannot)
{
	EXPECT_EQ(m_Graphics->GetVideoMemoryReport(), "\n\tNeed to select debug runtime to be able to see used memory.\n");
	SResourceStatistics statistics;
	statistics.totalBytes[SResourceStatistics::TEXTURE] = 4096 * 1024;
	statistics.totalBytes[SResourceStatistics::VERTEX_BUFFER] = 3000;
	Device().SetResourceStatistics(statistics);
	EXPECT_EQ(m_Graphics->GetVideoMemoryReport(), "\n\t[Video Memory usage]\n"
												  "\tSurface        : 0 KB\n"
												  "\tVolume         : 0 KB\n"
												  "\tTexture        : 4096 KB\n"
												  "\tVolumeTexture  : 0 KB\n"
												  "\tCubeTexture    : 0 KB\n"
												  "\tVertexBuffer   : 2 KB\n"
												  "\tIndexBuffer    : 0 KB\n"
												  "\t          Total: 4098 KB\n");
}

namespace
{
	using ShadowMap = CGraphicsFixture;
}

// Shadows: a card below pixel shader 2.0 makes no shadow map and the settings' shadows go off; one that takes none of
// the four formats keeps the flag as it was; one that takes a format but has no shadow effect makes none either.
TEST_F(ShadowMap, IsMadeOnlyWhereTheHardwareCan)
{
	struct
	{
		uint32_t pixelShader;
		bool formats;
		int textures;
	} cases[] = {{0xFFFF0101, true, 0}, {0xFFFF0300, true, 1}, {0xFFFF0200, false, 0}};
	for (const auto& c : cases)
	{
		SDeviceCaps caps;
		caps.pixelShaderVersion = c.pixelShader;
		m_System->SetCaps(caps);
		if (!c.formats)
			for (EFormat format : {FORMAT_X1R5G5B5, FORMAT_X4R4G4B4, FORMAT_R16F, FORMAT_R32F})
				m_System->RefuseFormat(format);
		m_Settings.SetShadows(true);
		CGraphics& graphics = MakeGraphics();
		EXPECT_FALSE(graphics.IsShadowMapSupported()) << c.pixelShader;
		EXPECT_FALSE(m_Settings.HasShadows());
		EXPECT_EQ(graphics.GetShadowMap(), nullptr);
		CCallLog& calls = static_cast<CRecordingRenderDevice*>(graphics.GetDevice())->GetCalls();
		EXPECT_EQ(calls.Count("CreateTexture"), c.textures) << c.pixelShader;
		m_Graphics.reset();
		calls.Clear();
	}
}

// A card that takes a format and compiles the shadow effect gets a square shadow map of the settings' size, made again
// after every reset.
TEST_F(ShadowMap, IsMadeOfTheShadowSizeAndRemadeAfterAReset)
{
	CGfxFolder folder;
	ASSERT_TRUE(folder.IsStarted());
	m_Settings.SetShadows(true);
	CGraphics& graphics = MakeGraphics();
	ASSERT_TRUE(graphics.IsShadowMapSupported());
	EXPECT_TRUE(m_Settings.HasShadows());
	EXPECT_EQ(LinesStarting(LOG_KERNEL_RELEASE, "Hardware supports \"shadowmapping\", shadows enabled.").size(), 1u);
	ASSERT_NE(graphics.GetShadowMap(), nullptr);
	SSurfaceDesc desc;
	graphics.GetShadowMap()->GetLevelDesc(0, desc);
	EXPECT_EQ(desc.width, static_cast<uint32_t>(m_Settings.GetShadowSize()));
	EXPECT_EQ(desc.height, desc.width);
	graphics.ChangeDisplayMode(640, 480, 0, false);
	EXPECT_TRUE(graphics.IsShadowMapSupported());
	EXPECT_NE(graphics.GetShadowMap(), nullptr);
	m_Graphics.reset();
}
