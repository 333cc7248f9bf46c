// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/mac_rtf_pasteboard.h"

#include <QByteArray>

#import <AppKit/AppKit.h>

void addRtfToGeneralPasteboard(const QByteArray &rtf)
{
    @autoreleasepool {
        NSPasteboard *pasteboard = [NSPasteboard generalPasteboard];
        NSData *data = [NSData dataWithBytes:rtf.constData() length:NSUInteger(rtf.size())];
        [pasteboard addTypes:@[ NSPasteboardTypeRTF ] owner:nil];
        [pasteboard setData:data forType:NSPasteboardTypeRTF];
    }
}
