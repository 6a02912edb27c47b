#pragma once
// A camera component: how the scene is projected to the screen, and the conversions
// between world, screen and viewport points that game code uses also headless.
//
// Conventions: the camera looks along its +Z (left-handed, Y up). Screen points are in
// pixels with the origin at the bottom left; viewport points are 0..1 from the bottom
// left; the z of a screen or viewport point is the distance along the view direction.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    // Projection.
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the vertical extent in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // What is drawn.
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n draws objects of layer n
    float depth = 0.0f;                  // lower depths draw first
    // Drawn where a UICameraLayer stands among the UI's graphics (over what the UI drew
    // before it, under what follows), not with the scene cameras before the UI.
    bool drawnInUI = false;

    // Pixel size: the screen's unless set (tests, render targets).
    int pixelWidth() const;
    int pixelHeight() const;
    void SetPixelSize(int width, int height);
    void ResetPixelSize() { explicitWidth = explicitHeight = 0; }
    float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

    bool IsLayerVisible(int layer) const;

    // Matrices (OpenGL clip space, z from -1 at the near plane to 1 at the far plane).
    Matrix4 worldToCameraMatrix() const;
    Matrix4 cameraToWorldMatrix() const;
    Matrix4 projectionMatrix() const;

    // Conversions.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // The first enabled camera on an object named "Main Camera", "MainCamera" or "Main",
    // else the first enabled camera; null when none is enabled.
    static Camera* main();
    // Enabled cameras in creation order.
    static std::vector<Camera*> allCameras();
    // Forgets every camera (the Engine does this when it is made).
    static void ForgetAll();

    void OnEnable() override;
    void OnDisable() override;

private:
    int explicitWidth = 0, explicitHeight = 0;
};

}  // namespace engine
