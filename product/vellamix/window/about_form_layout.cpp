// The about box as laid out.
#include "product/vellamix/window/about_form_layout.h"

#include "facts/product_facts.h"
#include "product/vellamix/window/archive_form_ids.h"

using namespace vcl;

namespace window {

namespace {
constexpr auto kCopyright = product_facts_detail::Join("© ", kPublisher);
}

// The OK button ends at 213+75=288 and 80+23=103, inside the 300 by 112 client area. It is both
// default and cancel, and both end the box with mrOk.
const TAboutFormLayout kAboutFormLayout = {
    .Form = {.ClientWidth = 300, .ClientHeight = 112, .Caption = "О программе", .SystemMenu = true},
    .imgIcon = {.Id = idAboutIcon, .Bounds = {16, 16, 32, 32}},
    .laName = {.Id = idAboutName, .Bounds = {64, 16, 224, 13}, .Caption = kProductDisplayName},
    .laVersion = {.Id = idAboutVersion, .Bounds = {64, 34, 224, 13}},
    .laPublisher = {.Bounds = {64, 52, 224, 13}, .Caption = kCopyright.data()},
    .btnOK = {.Id = idAboutOK,
              .Bounds = {213, 80, 75, 23},
              .Caption = "OK",
              .TabOrder = 0,
              .ModalResult = mrOk,
              .Default = true,
              .Cancel = true},
};

}  // namespace window
