#!/usr/bin/env python3
"""Writes the panel templates of the battle screens (assets/ui/Battle) and the
pooled garment templates of the battle (assets/Resources/Prefabs/Bullet).

The screens repeat pieces many times (eight chapter slots, five rivals,
three line-up slots, twelve garments per side), each with its own control
names, so they are written from this script. They build on the shared pieces
of assets/ui/Shared and the palette, through the helpers of the economy
pages' script; run it again after changing the layout here:

    python3 tools/ui/make-battle-screens.py

The garment templates are built-in resources, which are not expanded: their
colours are taken from the palette here.
"""
import importlib.util
import json
import os

HERE = os.path.dirname(__file__)
_spec = importlib.util.spec_from_file_location("economy", os.path.join(HERE, "make-economy-pages.py"))
eco = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(eco)

node, place, stretch, text, image, panel_bk, card, primary, ref, write, rt, text_comp = (
    eco.node, eco.place, eco.stretch, eco.text, eco.image, eco.panel_bk, eco.card, eco.primary, eco.ref, eco.write,
    eco.rt, eco.text_comp)

ROOT = eco.ROOT
PALETTE = json.load(open(os.path.join(ROOT, "tools", "ui", "palette.json")))
FOLDER = "Battle"
CHAPTERS = 8
GARMENTS = 12
TOP_BAR = eco.TOP_BAR
# Variant tints of the design marks on a garment display (designs 1 to 9).
DESIGN_TINTS = ["$accent", "$brand", "$badge", "$cheat", "$accentDark", "$brandDark", "$inkSoft", "$locked", "$ink"]


def hp_bar(name, pos, wh, fill_color):
    track = {"type": "Image", "fields": {"sprite": {"name": "RoundRectSmall", "border": [16, 16, 16, 16]},
                                         "type": "Sliced", "color": "$lockedSoft", "raycastTarget": False}}
    fill = {"type": "Image", "fields": {"sprite": {"name": "RoundRectSmall", "border": [16, 16, 16, 16]},
                                        "type": "Sliced", "color": fill_color, "raycastTarget": False}}
    return node(name, place(pos, wh), [{"type": "Slider", "fields": {"interactable": False, "transition": "None",
                                                                        "value": 1}}],
                [node("Background", stretch(), [track]),
                 node("Fill Area", stretch(), None, [node("Fill", rt(anchorMin=[0, 0], anchorMax=[0, 1],
                                                                        sizeDelta=[0, 0]), [fill])])])


def rich(name, s, size, pos, wh, align="UpperLeft", color="$ink", active=None):
    n = text(name, s, size, pos, wh, align, color, active=active)
    n["components"][0]["fields"]["richText"] = True
    return n


def round_icon_button(name, icon, pos, size=96, anchor=None, label=None):
    kids = [image("Icon", icon, [0, 0], [int(size * 0.62), int(size * 0.62)])] if icon else []
    if label:
        kids = [text("Label", label, int(size * 0.5), [0, 0], [size, size], "MiddleCenter", "$brandDark", True)]
    return node(name, place(pos, [size, size], anchor), [
        {"type": "Image", "fields": {"sprite": "Circle", "color": "$white"}}, {"type": "Button"}], kids)


def screen_root(name, fields, children, top=TOP_BAR, color="$cream", extra_components=None):
    comps = [{"type": "Image", "fields": {"color": color, "raycastTarget": True}},
             {"type": name, "fields": fields}] + (extra_components or [])
    return {"name": name, "transform": stretch(0, 0, 0, top), "components": comps, "children": children}


def header(title, back_name, right=None):
    kids = [text("Title", title, 56, [0, 0], [700, 110], "MiddleCenter", "$white", True),
            primary(back_name, "返回", [-410, 0], [200, 96], 40, "$brandDark")]
    if right:
        kids.append(right)
    return node("Header", rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, 0],
                             sizeDelta=[0, 140]),
                [{"type": "Image", "fields": {"color": "$brand", "raycastTarget": False}}], kids)


def scroll_view(name, rect, content_height, content_children, at=""):
    content = node("Content", rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, 0],
                                 sizeDelta=[0, content_height]), None, content_children)
    return node(name, rect, [{"type": "ScrollRect", "fields": {
        "content": ref(at + name + "/Viewport/Content", "RectTransform"),
        "viewport": ref(at + name + "/Viewport", "RectTransform"),
        "horizontal": False, "vertical": True, "movementType": "Clamped", "inertia": False}}],
        [node("Viewport", stretch(), [{"type": "Image", "fields": {"color": "$white@01"}}, {"type": "RectMask2D"}],
              [content])])


# ---------------------------------------------------------------- chapter list

ENTRY_W, ENTRY_H, ENTRY_STEP = 960, 300, 330


def chapter_entry(name, state):
    tint = {"current": "$card", "passed": "$brandSoft", "locked": "$lockedSoft"}[state]
    kids = [
        panel_bk("EntryBk", [0, 0], [ENTRY_W, ENTRY_H], tint),
        image("ChapterImage", "Chapter1", [-250, 0], [400, 225],
              color="#7F7F7FFF" if state == "locked" else None),
        text("ChapterNum", "01", 64, [90, 80], [130, 90], "MiddleLeft",
             "$inkSoft" if state == "locked" else "$accentDark", True),
        text("ChapterName", "", 46, [290, 80], [330, 70], "MiddleLeft", "$ink", True),
    ]
    comps = None
    if state == "current":
        comps = [{"type": "Image", "fields": {"color": "$white@01"}}, {"type": "Button"}]
        kids += [
            eco.slider("ProgressSlider", [150, -20], [420, 34], 0),
            text("ProgressTmp", "0/0", 34, [150, -20], [420, 50], "MiddleCenter", "$ink", True),
            node("GoTag", place([230, -95], [260, 80]), [
                {"type": "Image", "fields": {"sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]},
                                             "type": "Sliced", "color": "$accent", "raycastTarget": False}}],
                 [text("Label", "去挑战", 38, [0, 0], [240, 70], "MiddleCenter", "$ink", True)]),
        ]
    elif state == "passed":
        kids += [image("PassedIcon", "Trophy", [60, -50], [110, 110]),
                 text("PassedTmp", "已通关", 44, [230, -50], [240, 70], "MiddleLeft", "$brandDark", True)]
    else:
        kids += [image("LockedIcon", "Locked", [60, -50], [100, 100]),
                 text("LockedTmp", "通关上一章解锁", 34, [260, -50], [320, 60], "MiddleLeft", "$inkSoft")]
    root = node(name, place([0, 0], [ENTRY_W, ENTRY_H]), comps, kids)
    write(FOLDER, name, root)


def chapter_list():
    slots = [node("ChapterSlot%d" % k, rt(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 0.5],
                                          anchoredPosition=[0, -30 - ENTRY_H / 2 - (k - 1) * ENTRY_STEP],
                                          sizeDelta=[ENTRY_W, ENTRY_H])) for k in range(1, CHAPTERS + 1)]
    content_h = 60 + CHAPTERS * ENTRY_STEP
    scroll = scroll_view("ChapterScroll", stretch(0, 20, 0, 150), content_h, slots)
    c = "ChapterScroll/Viewport/Content/"
    fields = {"chapterCurrentPrefab": "ChapterCurrent", "chapterPassedPrefab": "ChapterPassed",
              "chapterUnlockPrefab": "ChapterLocked",
              "chapterImages": ["Chapter%d" % k for k in range(1, CHAPTERS + 1)],
              "chaptersContainer": ref(c.rstrip("/"), "RectTransform"),
              "chapterObjects": [ref(c + "ChapterSlot%d" % k) for k in range(1, CHAPTERS + 1)]}
    write(FOLDER, "EnemyPanel", screen_root("EnemyPanel", fields, [header("商战 · 章节", "ReturnBtn"), scroll]))
    for name, state in (("ChapterCurrent", "current"), ("ChapterPassed", "passed"), ("ChapterLocked", "locked")):
        chapter_entry(name, state)


# ---------------------------------------------------------------- garment displays

def garment_display(t):
    """One garment at ten times its shown size (it is shown at 0.3 or 0.22)."""
    kids = [panel_bk("ItemBk", [0, 0], [1000, 1200], "$card"),
            image("ClothImage0", "ClothImage%d" % t, [0, 130], [660, 660])]
    for d in range(1, 10):
        kids.append(node("ClothImage%d" % d, place([0, 130], [660, 660]), [
            {"type": "Image", "fields": {"sprite": "ClothImage%d" % t, "preserveAspect": True,
                                         "raycastTarget": False}}],
            [image("DesignMark", "Star", [250, 250], [220, 220], color=DESIGN_TINTS[d - 1])], active=False))
    kids += [text("NameTmp", "", 120, [0, -330], [960, 180], "MiddleCenter", "$ink", True),
             text("DpsTmp", "", 96, [0, -470], [960, 150], "MiddleCenter", "$accentDark", True),
             node("SelectedImg", stretch(), None, [
                 panel_bk("SelectedFrame", [0, 0], [1000, 1200], "$brand@55"),
                 image("Check", "Check", [350, 450], [240, 240])], active=False)]
    root = node("FashionCloth%d" % t, place([0, 0], [1000, 1200]), [
        {"type": "Image", "fields": {"color": "$white@01"}}, {"type": "Button"}], kids)
    write(FOLDER, "FashionCloth%d" % t, root)


# ---------------------------------------------------------------- challenge confirmation

def enemy_tag(i):
    x = -400 + (i - 1) * 200
    return node("Enemy%d" % i, place([x, 0], [190, 240]), [
        {"type": "Image", "fields": {"color": "$white@01"}}, {"type": "Button"}], [
        image("EnemyLaber", "EnemyTagOther", [0, 0], [190, 240], aspect=False),
        image("EnemyImg", "RivalDefault", [0, 25], [140, 140]),
        text("EnemyNameTmp", "", 30, [0, -85], [186, 50], "MiddleCenter", "$ink", True),
    ])


def line_slot(i):
    x = -310 + (i - 1) * 310
    return node("LineBtn%d" % i, place([x, 5], [290, 300]), [
        {"type": "Image", "fields": {"sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]}, "type": "Sliced",
                                     "color": "$cream"}}, {"type": "Button"}], [
        node("UnlockLineImg", stretch(), None, [
            image("Plus", "Plus", [0, 30], [110, 110], color="$brand@88"),
            text("Hint", "点击选择产线", 28, [0, -60], [270, 44], "MiddleCenter", "$inkSoft")]),
        node("LockLineImg", stretch(), [{"type": "Image", "fields": {
            "sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]}, "type": "Sliced", "color": "$lockedSoft",
            "raycastTarget": False}}], [
            image("Lock", "Locked", [0, 30], [100, 100]),
            text("Hint", "本关不可用", 28, [0, -60], [270, 44], "MiddleCenter", "$inkSoft")], active=False),
        node("LineImage", place([0, 20], [260, 240])),
        image("PlayerClothImage", "ClothImage1", [-100, 105], [100, 100], active=False),
        text("LineDpsText", "", 26, [0, -122], [280, 44], "MiddleCenter", "$ink", True, active=False),
    ])


def confirm_panel():
    info_kids = [
        panel_bk("InfoBk", [0, 0], [1000, 560], "$card"),
        text("CurrentEnemyName", "", 52, [-150, 225], [640, 76], "MiddleLeft", "$ink", True),
        text("ChapterProgressText", "", 32, [330, 225], [300, 50], "MiddleRight", "$inkSoft"),
        text("EnemyTotalPowerTmp", "", 36, [-230, 160], [480, 54], "MiddleLeft", "$accentDark", True),
        text("EnemyHpDescribe", "", 34, [250, 160], [440, 54], "MiddleLeft", "$ink"),
        text("EnemySpeeedDescribe", "", 34, [-230, 108], [480, 54], "MiddleLeft", "$ink"),
        text("BattleTimeText", "", 34, [250, 108], [440, 54], "MiddleLeft", "$ink"),
        text("GarmentsTitle", "对手的服装", 30, [-340, 52], [280, 46], "MiddleLeft", "$inkSoft"),
    ]
    for k in range(1, 4):
        y = 5 - (k - 1) * 56
        info_kids.append(image("EnemyClothImage%d" % k, "ClothImage%d" % k, [-430, y], [58, 58], active=False))
        info_kids.append(text("EnemyClothPower%d" % k, "", 32, [-60, y], [680, 50], "MiddleLeft", "$ink",
                              active=False))
    info_kids.append(text("SkillsTitle", "对手的技能", 30, [-340, -150], [280, 46], "MiddleLeft", "$inkSoft"))
    for k in range(1, 4):
        info_kids.append(rich("EnemySkill%d" % k, "", 28, [0, -190 - (k - 1) * 40], [920, 44], "MiddleLeft",
                              "$ink", active=False))
    info = node("EnemyInfo", place([0, 190], [1000, 560]), None, info_kids)

    lineup = node("LineUp", place([0, -350], [1000, 480]), None, [
        panel_bk("LineUpBk", [0, 0], [1000, 480], "$card"),
        text("LineUpTitle", "我的出战产线", 38, [-300, 200], [380, 56], "MiddleLeft", "$brandDark", True),
        text("PlayerTotalPowerTmp", "", 34, [200, 200], [560, 56], "MiddleRight", "$accentDark", True),
    ] + [line_slot(i) for i in range(1, 4)] + [
        text("PlayerHpText", "", 32, [-230, -190], [460, 50], "MiddleLeft", "$ink"),
        text("PlayerSpeedText", "", 32, [250, -190], [420, 50], "MiddleLeft", "$ink"),
    ])

    challenge = node("ChallengeBtn", place([0, 0], [520, 130]), None, [
        {"name": "Label", "components": [{"type": "Text", "fields": {"text": "开始挑战"}}],
         "transform": {"fields": {"anchorMin": [0, 0], "anchorMax": [0.62, 1], "offsetMin": [20, 0],
                                  "offsetMax": [0, 0]}}},
        image("Icon", "Diamond", [110, 0], [64, 64]),
        text("CallengeGoldNumTmp", "", 44, [200, 0], [130, 70], "MiddleLeft", "$white", True),
    ], use="PrimaryButton")
    bottom = node("Bottom", place([0, -690], [1000, 240]), None, [
        text("ChallengeTipTmp", "", 32, [0, 95], [900, 50], "MiddleCenter", "$badge", True),
        challenge,
        text("ChallengeDescribeText", "", 32, [0, -88], [900, 50], "MiddleCenter", "$inkSoft"),
    ])

    enemy_list = node("EnemyList", place([0, 610], [1000, 250]), None,
                      [panel_bk("ListBk", [0, 0], [1040, 270], "$creamDeep")] + [enemy_tag(i) for i in range(1, 6)])

    cheat_input = node("CheatInputField", place([-250, 0], [360, 72]), [
        {"type": "Image", "fields": {"sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]}, "type": "Sliced",
                                     "color": "$white", "raycastTarget": True}},
        {"type": "InputField", "fields": {"textComponent": ref("CheatGroup/CheatInputField/Text", "Text"),
                                          "placeholder": ref("CheatGroup/CheatInputField/Placeholder", "Text"),
                                          "characterLimit": 16}}], [
        node("Placeholder", stretch(20, 0, 10, 0), [text_comp("", 30, "MiddleLeft", "$inkSoft")]),
        node("Text", stretch(20, 0, 10, 0), [text_comp("", 30, "MiddleLeft", "$ink")])])
    cheat = node("CheatGroup", place([0, -828], [1000, 90]), None, [
        panel_bk("CheatBk", [0, 0], [1000, 90], "$cheat@44"),
        cheat_input,
        primary("CheatConfirmBtn", "跳转", [40, 0], [170, 72], 32, "$cheat"),
        primary("CheatDisableBtn", "恢复", [230, 0], [170, 72], 32, "$inkSoft", active=False),
        text("CheatStatusText", "", 22, [405, 0], [190, 88], "MiddleCenter", "$ink"),
    ], active=False)

    help_btn = round_icon_button("HelpBtn", None, [450, 0], 96, label="?")
    kids = [header("挑战对手", "EnemyConfirmReturnBtn", help_btn), enemy_list, info, lineup, bottom, cheat]
    fields = {"fashionClothPrefabs": ["FashionCloth%d" % t for t in range(1, GARMENTS + 1)],
              "clothTypeSprites": ["ClothImage%d" % t for t in range(1, GARMENTS + 1)],
              "enemyLabelSprites": ["EnemyTagDefeated", "EnemyTagSelected", "EnemyTagOther"],
              "enemyAvatarAtlas": dict([("T通用敌人", "RivalDefault")] +
                                       [("T%d-%d" % (c, b), "Rival%d" % c) for c in range(1, CHAPTERS + 1)
                                        for b in range(1, 4)])}
    root = screen_root("EnemyConfirmPanel", fields, kids)
    # Room for the cheat row at the very bottom of the screen.
    write(FOLDER, "EnemyConfirmPanel", root)


# ---------------------------------------------------------------- line-up picker

def formation_panel():
    positions = []
    for i in range(1, 4):
        x = -310 + (i - 1) * 310
        positions.append(node("Position%d" % i, place([x, 600], [290, 330]), [
            {"type": "Image", "fields": {"sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]},
                                         "type": "Sliced", "color": "$cream", "raycastTarget": False}},
            {"type": "CanvasGroup"}], [
            node("unlockMark", stretch(), None, [
                image("Plus", "Plus", [0, 20], [100, 100], color="$brand@66"),
                text("Hint", "位置%d" % i, 30, [0, -110], [260, 46], "MiddleCenter", "$inkSoft")]),
            node("lockMark", stretch(), None, [
                image("Lock", "Locked", [0, 20], [100, 100]),
                text("Hint", "未开放", 30, [0, -110], [260, 46], "MiddleCenter", "$inkSoft")], active=False)]))
    tabs = []
    for name, label, x, marker in (("TypeBtn", "按类型", -160, "TypeConfirmImg"), ("PowerBtn", "按战力", 160, "PowerConfirmImg")):
        tabs.append(node(name, place([x, 290], [300, 90]), [
            {"type": "Image", "fields": {"sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]},
                                         "type": "Sliced", "color": "$creamDeep"}}, {"type": "Button"}], [
            panel_bk(marker, [0, 0], [300, 90], "$brand", active=False),
            text("Label", label, 38, [0, 0], [280, 70], "MiddleCenter", "$ink", True)]))
    scroll = scroll_view("FormationScroll", place([0, -250], [960, 880]), 1200, [], at="Frame/Content/")
    content = [
        *positions,
        text("BattleNumText", "总战斗力：0", 40, [0, 385], [900, 60], "MiddleCenter", "$accentDark", True),
        *tabs,
        panel_bk("ListBk", [0, -250], [980, 900], "$cream"),
        scroll,
        primary("FormationConfirmBtn", "确认出战", [0, -760], [420, 120], 46),
    ]
    c = "Frame/Content/"
    fields = {"formationScroll": ref(c + "FormationScroll", "ScrollRect"),
              "contentTransform": ref(c + "FormationScroll/Viewport/Content", "RectTransform"),
              "battleNumText": ref(c + "BattleNumText", "Text"),
              "fashionClothPrefabs": ["FashionCloth%d" % t for t in range(1, GARMENTS + 1)],
              "battleLinePositions": [ref(c + "Position%d" % i) for i in range(1, 4)],
              "confirmBtn": ref(c + "FormationConfirmBtn", "Button"),
              "closeBtn": ref("Frame/CloseBtn", "Button"),
              "typeBtn": ref(c + "TypeBtn", "Button"), "powerBtn": ref(c + "PowerBtn", "Button"),
              "typeConfirmImg": ref(c + "TypeBtn/TypeConfirmImg"), "powerConfirmImg": ref(c + "PowerBtn/PowerConfirmImg"),
              "waveAnimation": ref("", "UIWaveAnimation")}
    frame = {"name": "Frame", "transform": {"fields": {"sizeDelta": [1040, 1820]}},
             "children": [{"name": "Title", "components": [{"type": "Text", "fields": {"text": "选择出战产线"}}]},
                          {"name": "Content", "children": content}]}
    root = {"name": "BattleFormationPanel", "use": "DialogFrame",
            "components": [{"type": "BattleFormationPanel", "fields": fields},
                           {"type": "UIWaveAnimation", "fields": {"startAlpha": 1, "useFade": False}}],
            "children": [frame]}
    write(FOLDER, "BattleFormationPanel", root)


# ---------------------------------------------------------------- versus intro

def boss_pictures(prefix, size):
    return [image("%s%d" % (prefix, c), "Rival%d" % c, [0, 0], size, active=False) for c in range(1, CHAPTERS + 1)]


def boss_refs(path, prefix):
    return [ref(path + "%s%d" % (prefix, c)) for c in range(1, CHAPTERS + 1) for _ in range(3)]


def pk_panel():
    pictures = node("EnemyPictures", place([-250, 0], [320, 320]), None,
                    [image("EnemyImage_Default", "RivalDefault", [0, 0], [300, 300], active=False)] +
                    boss_pictures("BossImage", [300, 300]))
    enemy_block = node("EnemyInfo", place([0, 430], [960, 480]), None, [
        panel_bk("Bk", [0, 0], [960, 480], "$badge"),
        panel_bk("Inner", [0, 0], [930, 450], "$card"),
        pictures,
        text("Side", "对手", 40, [200, 150], [400, 60], "MiddleCenter", "$badge", True),
        text("EnemyNameText", "", 56, [200, 50], [480, 80], "MiddleCenter", "$ink", True),
        text("EnemyTotalPowerTmp", "", 40, [200, -70], [500, 60], "MiddleCenter", "$accentDark", True),
    ])
    player_block = node("PlayerInfo", place([0, -430], [960, 480]), None, [
        panel_bk("Bk", [0, 0], [960, 480], "$brand"),
        panel_bk("Inner", [0, 0], [930, 450], "$card"),
        image("PlayerPicture", "Factory", [250, 0], [300, 300]),
        text("Side", "我方", 40, [-200, 150], [400, 60], "MiddleCenter", "$brandDark", True),
        text("PlayerName", "我的服装公司", 52, [-200, 50], [480, 80], "MiddleCenter", "$ink", True),
        text("PlayerTotalPowerTmp", "", 40, [-200, -70], [500, 60], "MiddleCenter", "$accentDark", True),
    ])
    normal = image("PkNormalImg", "Versus", [0, 0], [260, 260], active=False)
    boss = node("PkBossImg", place([0, 0], [360, 360]), None, [
        image("Versus", "Versus", [0, 0], [300, 300]),
        image("Crown", "Crown", [0, 170], [140, 140]),
        text("BossTmp", "首领挑战", 44, [0, -185], [340, 64], "MiddleCenter", "$badge", True)], active=False)
    p = "EnemyInfo/EnemyPictures/"
    fields = {"enemyNameText": ref("EnemyInfo/EnemyNameText", "Text"),
              "enemyTotalPowerTmp": ref("EnemyInfo/EnemyTotalPowerTmp", "Text"),
              "playerTotalPowerTmp": ref("PlayerInfo/PlayerTotalPowerTmp", "Text"),
              "enemyInfoTrans": ref("EnemyInfo", "RectTransform"), "playerInfoTrans": ref("PlayerInfo", "RectTransform"),
              "enemyImage_Default": ref(p + "EnemyImage_Default"), "allEnemyImages": boss_refs(p, "BossImage"),
              "PkNormalImg": ref("PkNormalImg"), "PkBossImg": ref("PkBossImg")}
    root = screen_root("PkPanel", fields, [enemy_block, player_block, normal, boss], top=0, color="$ink@E6",
                       extra_components=[{"type": "CanvasGroup"}])
    write(FOLDER, "PkPanel", root)


# ---------------------------------------------------------------- battle screen

def side(prefix, y_sign, color, title):
    """One side's half of the battle screen; the rival on top, the player below."""
    up = y_sign
    cap = prefix[0].upper() + prefix[1:]
    kids = [
        panel_bk(cap + "SideBk", [0, up * 470], [1040, 900], color),
        text(cap + "SideTitle", title, 44, [-400, up * 880], [220, 60], "MiddleCenter",
             "$badge" if prefix == "enemy" else "$brandDark", True),
        text(cap + "MaxHpTmp", "", 32, [300, up * 880], [420, 50], "MiddleRight", "$ink", True),
        image(cap + "HeartIcon", "Heart", [-470, up * 800], [64, 64]),
        hp_bar(cap + "Slider", [30, up * 800], [880, 56], "$badge" if prefix == "enemy" else "$brand"),
        text(cap + "HpTmp", "", 34, [30, up * 800], [880, 56], "MiddleCenter", "$ink", True),
        text(cap + "SpeedTmp", "", 30, [-330, up * 720], [360, 48], "MiddleLeft", "$ink", True),
    ]
    rates = ["CriticalRateTmp", "MissRateTmp", "CureReduceRateTmp", "DamageReduceRateTmp", "VampireRateTmp"]
    for i, r in enumerate(rates):
        kids.append(text(cap + r, "", 28, [-390, up * (640 - i * 52)], [240, 46], "MiddleLeft", "$ink", active=False))
    for i in range(3):
        y = up * (640 - i * 90)
        kids.append(image(cap + "ClothIcon%d" % (i + 1), "ClothImage1", [290, y], [80, 80], active=False))
        kids.append(text(cap + "ClothDamage%d" % (i + 1), "", 28, [420, y], [200, 46], "MiddleLeft", "$ink",
                         True, active=False))
    return kids


def mixed(name, share=0.2):
    """The palette colour `name` laid at `share` over the cream, as one opaque
    colour: an opaque half of the screen lets the painter skip what lies under it."""
    a = PALETTE[name].lstrip("#")
    b = PALETTE["cream"].lstrip("#")
    mix = [round(int(a[i:i + 2], 16) * share + int(b[i:i + 2], 16) * (1 - share)) for i in (0, 2, 4)]
    return "#%02X%02X%02X" % tuple(mix)


def battle_panel():
    enemy_icon = node("EnemyIcon", place([0, 420], [320, 320]), None,
                      [image("EnemyImage_Default", "RivalDefault", [0, 0], [300, 300], active=False)] +
                      boss_pictures("BossImage", [300, 300]))
    player_icon = image("PlayerIcon", "Factory", [0, -420], [280, 280])
    skills = [rich("EnemySkill%d" % k, "", 28, [0, 250 - (k - 1) * 44], [1000, 44], "MiddleLeft", "$ink",
                   active=False) for k in range(1, 4)]
    timer = node("TimerBar", place([-330, 0], [360, 96]), None, [
        panel_bk("TimerBk", [0, 0], [360, 96], "$ink"),
        image("TimerIcon", "Stopwatch", [-135, 0], [64, 64]),
        text("TimerText", "", 36, [30, 0], [290, 70], "MiddleCenter", "$white", True)])
    layer = node("ShakeLayer", stretch(), None,
                 side("enemy", 1, mixed("badge"), "对手") + side("player", -1, mixed("brand"), "我方") +
                 [enemy_icon, player_icon,
                  node("EnemyHurtArea", place([0, 420], [420, 260])),
                  node("PlayerHurtArea", place([0, -420], [420, 260])),
                  node("EnemyVampirePosition", place([220, 560], [10, 10])),
                  node("PlayerVampirePosition", place([220, -280], [10, 10])),
                  timer] + skills)
    L = "ShakeLayer/"

    def side_fields(prefix):
        cap = prefix[0].upper() + prefix[1:]
        f = {prefix + "Slider": ref(L + cap + "Slider", "Slider"),
             prefix + "HpTmp": ref(L + cap + "HpTmp", "Text"),
             prefix + "MaxHpTmp": ref(L + cap + "MaxHpTmp", "Text"),
             prefix + "SpeedTmp": ref(L + cap + "SpeedTmp", "Text"),
             prefix + "ClothDamage": [ref(L + cap + "ClothDamage%d" % (i + 1), "Text") for i in range(3)],
             prefix + "ClothIcons": [ref(L + cap + "ClothIcon%d" % (i + 1), "Image") for i in range(3)]}
        for r in ["CriticalRateTmp", "MissRateTmp", "CureReduceRateTmp", "DamageReduceRateTmp", "VampireRateTmp"]:
            f[prefix + r] = ref(L + cap + r, "Text")
        return f

    fields = {**side_fields("enemy"), **side_fields("player"),
              "timerText": ref(L + "TimerBar/TimerText", "Text"),
              "enemyIcon": ref(L + "EnemyIcon"), "playerIcon": ref(L + "PlayerIcon"),
              "enemyImage_Default": ref(L + "EnemyIcon/EnemyImage_Default"),
              "allEnemyImages": boss_refs(L + "EnemyIcon/", "BossImage"),
              "EnemySkill1": ref(L + "EnemySkill1", "Text"), "EnemySkill2": ref(L + "EnemySkill2", "Text"),
              "EnemySkill3": ref(L + "EnemySkill3", "Text"),
              "clothTypeSprites": ["ClothImage%d" % t for t in range(1, GARMENTS + 1)],
              "clothPrefabs": ["Bullet_%d" % t for t in range(1, GARMENTS + 1)],
              "enemyClothPrefabs": ["EnemyBullet_%d" % t for t in range(1, GARMENTS + 1)],
              "enemyHurtArea": ref(L + "EnemyHurtArea", "RectTransform"),
              "playerHurtArea": ref(L + "PlayerHurtArea", "RectTransform"),
              "enemyVampirePosition": ref(L + "EnemyVampirePosition"),
              "playerVampirePosition": ref(L + "PlayerVampirePosition"),
              "normalDamageTextPrefab": "PopupDamage", "criticalDamageTextPrefab": "PopupCritical",
              "missTextPrefab": "PopupMiss", "vampireTextPrefab": "PopupHeal",
              "counterDamageTextPrefab": "PopupCounter", "defeatEffectPrefab": "DefeatBurst",
              "shakeLayer": ref("ShakeLayer")}
    write(FOLDER, "EnemyBattlePanel", screen_root("EnemyBattlePanel", fields, [layer], top=0, color="$cream"))


def popup(name, size, color, plate, extra=None):
    kids = [panel_bk("Plate", [0, 0], [260, int(size * 1.5)], plate),
            text("Value", "", size, [0, 0], [400, int(size * 1.5)], "MiddleCenter", color, True, overflow="Overflow")]
    root = node(name, place([0, 0], [260, int(size * 1.5)]), None, kids + (extra or []))
    write(FOLDER, name, root)


def popups():
    popup("PopupDamage", 46, "$ink", "$white@E6")
    popup("PopupCritical", 60, "$badge", "$accentSoft@F0",
          [text("CritTag", "暴击!", 30, [0, 60], [200, 44], "MiddleCenter", "$badge", True)])
    popup("PopupMiss", 44, "$inkSoft", "$white@D9")
    popup("PopupHeal", 46, "#2FA84F", "$white@E6")
    popup("PopupCounter", 40, "$badge", "$white@E6")
    burst = node("DefeatBurst", place([0, 0], [300, 300]), [
        {"type": "ParticleEmitter", "fields": {"duration": 0.3, "burstCount": 48, "startLifetime": [0.35, 0.75],
                                               "startSpeed": [300, 800], "startSize": [24, 64], "spread": 360,
                                               "gravity": [0, -700], "sizeOverLifetime": [1, 0.2],
                                               "startColor": "$accent", "endColor": "$badge@00",
                                               "sprite": "Star"}}],
        [image("Flash", "Explosion", [0, 0], [320, 320])])
    write(FOLDER, "DefeatBurst", burst)


# ---------------------------------------------------------------- result and help

def reward_item(name, icon, x):
    return node(name, place([x, -70], [260, 280]), [
        {"type": "Image", "fields": {"sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]}, "type": "Sliced",
                                     "color": "$accentSoft"}}, {"type": "Button"}], [
        image("Icon", icon, [0, 60], [130, 130]),
        text("Amount", "0", 48, [0, -55], [240, 70], "MiddleCenter", "$ink", True),
        text("Kind", {"Diamond": "钻石", "StockCard": "库存卡", "BuildCard": "建筑卡"}[icon], 30, [0, -112], [240, 46],
             "MiddleCenter", "$inkSoft")])


def result_panel():
    win = node("SuccessResult", place([0, 60], [980, 1300]), None, [
        panel_bk("WinBk", [0, 0], [980, 1300], "$card"),
        image("TrophyIcon", "Trophy", [0, 500], [200, 200]),
        text("WinTitle", "挑战成功", 72, [0, 350], [700, 100], "MiddleCenter", "$brandDark", True),
        image("EvaluateWinImg", "Grade1", [-170, 210], [140, 140]),
        text("EvaluateWinTmp", "", 56, [90, 210], [400, 90], "MiddleLeft", "$accentDark", True),
        text("RewardHint", "选择一项奖励领取", 36, [0, 110], [700, 56], "MiddleCenter", "$inkSoft"),
        reward_item("RewardItemDiamond", "Diamond", -300),
        reward_item("RewardItemStockCard", "StockCard", 0),
        reward_item("RewardItemBuildCard", "BuildCard", 300),
        node("AdGetRewardBtn", place([0, -380], [640, 130]), None, [
            {"name": "Label", "components": [{"type": "Text", "fields": {"text": "看广告全部领取"}}],
             "transform": {"fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [110, 0],
                                      "offsetMax": [-10, 0]}}},
            image("AdIcon", "Video", [-230, 0], [80, 80]),
            image("AdCard", "AdCard", [-230, 0], [80, 80], active=False)], use="PrimaryButton"),
        primary("WinCloseBtn", "返回", [0, -540], [360, 110], 44, "$brandDark", active=False),
    ])
    lose = node("FailResult", place([0, 60], [980, 1000]), None, [
        panel_bk("LoseBk", [0, 0], [980, 1000], "$card"),
        image("LoseIcon", "BrokenHeart", [0, 360], [190, 190]),
        text("LoseTitle", "挑战失败", 72, [0, 210], [700, 100], "MiddleCenter", "$badge", True),
        image("EvaluateFailImg", "Grade1", [-170, 70], [140, 140]),
        text("EvaluateFailTmp", "", 56, [90, 70], [400, 90], "MiddleLeft", "$inkSoft", True),
        text("Advice", "提升产线产能和售价，再来挑战吧！", 36, [0, -70], [860, 60], "MiddleCenter", "$ink"),
        primary("ConfirmBtn", "返回", [0, -230], [360, 110], 44),
        node("CloseTip", place([0, -380], [700, 60]), [{"type": "CanvasGroup"}], [
            text("Label", "点击任意处关闭", 34, [0, 0], [700, 56], "MiddleCenter", "$inkSoft")], active=False),
    ])
    background = node("BackgroundBtn", stretch(), [{"type": "Image", "fields": {"color": "$overlay"}},
                                                    {"type": "Button", "fields": {"transition": "None"}}])
    shade = node("Shade", stretch(), [{"type": "Image", "fields": {"color": "$overlay", "raycastTarget": True}}])
    help_btn = round_icon_button("HelpBattleBtn", None, [-90, 130], 110, anchor=[1, 0], label="?")
    fields = {"successResult": ref("SuccessResult"), "failResult": ref("FailResult"),
              "confirmButton": ref("SuccessResult/RewardHint"), "winCloseButton": ref("SuccessResult/WinCloseBtn"),
              "backgroundButton": ref("BackgroundBtn", "Button"), "closeTip": ref("FailResult/CloseTip"),
              "RewardItemDiamond": ref("SuccessResult/RewardItemDiamond"),
              "RewardItemStockCard": ref("SuccessResult/RewardItemStockCard"),
              "RewardItemBuildCard": ref("SuccessResult/RewardItemBuildCard"),
              "diamondRewardNum": ref("SuccessResult/RewardItemDiamond/Amount", "Text"),
              "stockCardRewardNum": ref("SuccessResult/RewardItemStockCard/Amount", "Text"),
              "buildCardRewardNum": ref("SuccessResult/RewardItemBuildCard/Amount", "Text"),
              "AdGetRewardBtn": ref("SuccessResult/AdGetRewardBtn", "Button"),
              "AdCard": ref("SuccessResult/AdGetRewardBtn/AdCard"), "AdIcon": ref("SuccessResult/AdGetRewardBtn/AdIcon"),
              "evaluateWinImg": ref("SuccessResult/EvaluateWinImg", "Image"),
              "evaluateWinTmp": ref("SuccessResult/EvaluateWinTmp", "Text"),
              "evaluateFailImg": ref("FailResult/EvaluateFailImg", "Image"),
              "evaluateFailTmp": ref("FailResult/EvaluateFailTmp", "Text"),
              "evaluationSprites": ["Grade1", "Grade2", "Grade3"], "rewardFlyPrefab": "RewardFly"}
    root = {"name": "BattleResultPanel", "transform": stretch(),
            "components": [{"type": "BattleResultPanel", "fields": fields}],
            "children": [shade, background, win, lose, help_btn]}
    write(FOLDER, "BattleResultPanel", root)
    fly = node("RewardFly", place([0, 0], [260, 280]), None, [
        image("Icon", "Diamond", [0, 40], [150, 150]),
        text("Amount", "", 48, [0, -90], [240, 70], "MiddleCenter", "$ink", True)])
    write(FOLDER, "RewardFly", fly)


def help_panel():
    lines = [
        "· 选择一条产线出战：每条产线按自己的节奏把服装扔向对手，落地才造成伤害。",
        "· 伤害来自产线的产能和售价，血量来自库存上限；产线越强，战斗越轻松。",
        "· 对手有暴击、闪避、减伤、吸血和技能，看清对手再出战。",
        "· 限时内打空对手的血量即胜利；时间耗尽或血量归零则失败，挑战费不退。",
        "· 胜利后选择一项奖励，或看广告领取全部奖励。",
    ]
    content = [text("HelpText%d" % (i + 1), s, 34, [0, 400 - i * 160], [840, 140], "UpperLeft", "$ink")
               for i, s in enumerate(lines)] + [primary("ConfirmBtn", "知道了", [0, -430], [400, 110], 44)]
    eco.dialog("HelpBattellePanel", FOLDER, "商战说明", [960, 1200], content, {})


# ---------------------------------------------------------------- pooled garments

def colour(value):
    name, alpha = value.lstrip("$"), None
    if "@" in name:
        name, alpha = name.split("@")
    c = PALETTE[name][:7]
    return c + (alpha or "")


def bullets():
    folder = os.path.join(ROOT, "assets", "Resources", "Prefabs", "Bullet")
    os.makedirs(folder, exist_ok=True)
    for enemy in (False, True):
        for t in range(1, GARMENTS + 1):
            name = ("EnemyBullet_%d" if enemy else "Bullet_%d") % t
            # The badge stays upright; only the garment on it spins.
            root = {"name": name,
                    "transform": {"type": "RectTransform", "fields": {"sizeDelta": [132, 132]}},
                    "components": [
                        {"type": "Image", "fields": {"sprite": "EnemyBulletRing" if enemy else "BulletRing",
                                                     "raycastTarget": False}},
                        {"type": "PoolObj", "fields": {"maxNum": 8}}],
                    "children": [
                        {"name": "Spin",
                         "transform": {"type": "RectTransform", "fields": {"sizeDelta": [88, 88]}},
                         "components": [{"type": "Image", "fields": {"sprite": "ClothImage%d" % t,
                                                                      "preserveAspect": True,
                                                                      "raycastTarget": False}}]}]}
            with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
                json.dump(root, f, ensure_ascii=False, indent=1)
                f.write("\n")


if __name__ == "__main__":
    chapter_list()
    for t in range(1, GARMENTS + 1):
        garment_display(t)
    confirm_panel()
    formation_panel()
    pk_panel()
    battle_panel()
    popups()
    result_panel()
    help_panel()
    bullets()
