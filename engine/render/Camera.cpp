/*
 * Projects points between world, viewport and screen space, and keeps the list of enabled cameras
 * from which the main one is picked. Screen conversions go through viewport space, so the pixel
 * size enters in just one pair of methods and in the aspect ratio. OnEnable and OnDisable maintain
 * a shared static list of handles, which allCameras filters into live pointers and main searches
 * by object name.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cctype>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
// Cameras between OnEnable and OnDisable, kept in creation order (instance ids grow).
std::vector<Handle<Camera>>& EnabledCameras() {
    static std::vector<Handle<Camera>> cameras;  // the scene's live cameras; handles guard against freed ones
    return cameras;
}

// Ignores case and spaces, so "Main Camera" and "maincamera" both match.
bool IsMainName(const std::string& name) {
    std::string lower;
    for (char c : name)
        if (c != ' ') lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower == "maincamera" || lower == "main";
}
}  // namespace

int Camera::pixelWidth() const {
    return explicitWidth > 0 ? explicitWidth : Screen::width();
}
int Camera::pixelHeight() const {
    return explicitHeight > 0 ? explicitHeight : Screen::height();
}

void Camera::SetPixelSize(int width, int height) {
    // At least 1, because 0 means "use the screen" and would also make the aspect ratio divide by
    // zero.
    explicitWidth = std::max(1, width);
    explicitHeight = std::max(1, height);
}

bool Camera::IsLayerVisible(int layer) const {
    // Shifting a 32-bit mask by a negative count or by 32 and more is undefined, so such layers
    // count as invisible.
    if (layer < 0 || layer > 31) return false;
    return (cullingMask >> layer) & 1u;
}

Matrix4 Camera::cameraToWorldMatrix() const {
    // The object's scale is left out; a scaled parent would otherwise distort the view and its
    // depths.
    return TRS(transform().position(), transform().rotation(), Vec::One);
}

Matrix4 Camera::worldToCameraMatrix() const {
    return glm::inverse(cameraToWorldMatrix());
}

Matrix4 Camera::projectionMatrix() const {
    if (orthographic) {
        float halfHeight = orthographicSize;
        float halfWidth = halfHeight * aspect();
        return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * Mathf::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    Vector4 clip = projectionMatrix() * view;
    // A point on the camera plane has no projection; keep it finite and far off-screen.
    float w = std::abs(clip.w) < 1e-7f ? 1e-7f : clip.w;
    // Maps -1..1 to 0..1, but z is the view distance and not the clip depth. ViewportToWorldPoint
    // relies on that to undo the projection; a negative z means the point is behind the camera.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float ndcX = viewport.x * 2.0f - 1.0f, ndcY = viewport.y * 2.0f - 1.0f;
    // Half the visible height at that depth. With a 60 degree field of view and z = 10 it is 10 *
    // tan(30°), about 5.77; an orthographic view has the same height at every depth.
    float halfHeight =
        orthographic ? orthographicSize : viewport.z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    Vector3 local(ndcX * halfHeight * aspect(), ndcY * halfHeight, viewport.z);
    return Vector3(cameraToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    Ray ray;
    ray.origin = nearPoint;
    // Orthographic rays run parallel to the view direction, while perspective rays fan out from
    // the camera position through the near-plane point.
    ray.direction =
        orthographic ? transform().forward() : Vec::Normalized(nearPoint - transform().position());
    return ray;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    Handle<Camera> self(this);
    // Inserts before the first live camera with a larger id, or at the end. If camera 2 is enabled
    // again between 1 and 3, it gets its old place back.
    auto at = std::find_if(cameras.begin(), cameras.end(), [&](const Handle<Camera>& h) {
        Camera* c = h.Get();
        return c && c->GetInstanceID() > GetInstanceID();
    });
    cameras.insert(at, self);
}

void Camera::OnDisable() {
    auto& cameras = EnabledCameras();
    Handle<Camera> self(this);
    // Handles whose camera is gone are swept out in the same pass.
    std::erase_if(cameras, [&](const Handle<Camera>& h) { return h == self || !h.Get(); });
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> found;
    for (const Handle<Camera>& h : EnabledCameras())
        if (Camera* c = h.Get(); c && c->isActiveAndEnabled() && !c->IsDestroying()) found.push_back(c);
    return found;
}

void Camera::ForgetAll() {
    EnabledCameras().clear();
}

Camera* Camera::main() {
    std::vector<Camera*> cameras = allCameras();
    for (Camera* c : cameras)
        if (IsMainName(c->gameObject().name())) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace engine
